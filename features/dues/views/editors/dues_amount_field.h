#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "core/ui/layout/theme_aware.h"

namespace qv::core::ui {
class FieldLineEdit;
class ThemedText;
}  // namespace qv::core::ui

namespace qv::dues {

struct DuesAmountFieldOptions {
  QString key;  // objectName of the field
  QString text;
  QString note;  // none when empty
  bool autofocus = false;
  std::function<void(const QString&)> onChanged;
};

// The money input of the dues screens: the label in capitals (highlighted
// while the field holds text), a large "$" before the input, and a note
// under it. Only what the dues amount rule accepts can be typed or pasted.
class DuesAmountField : public core::ui::ThemeAware<QWidget> {
 public:
  DuesAmountField(const QString& label, DuesAmountFieldOptions options = {}, QWidget* parent = nullptr);

  QString text() const;
  void setText(const QString& text);
  // The text read by the dues amount rule; none when it is not a number.
  std::optional<qint64> amountCents() const;
  void setLabel(const QString& label);
  void setNote(const QString& note);
  QString note() const;
  core::ui::FieldLineEdit* lineEdit() const { return m_edit; }

 protected:
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void applyTheme();
  void applyColors();
  void restyleLabel();
  void textEdited(const QString& text);

  DuesAmountFieldOptions m_options;
  core::ui::ThemedText* m_label;
  core::ui::ThemedText* m_dollar;
  core::ui::FieldLineEdit* m_edit;
  core::ui::ThemedText* m_note;
  bool m_autofocusDone = false;
};

}  // namespace qv::dues
