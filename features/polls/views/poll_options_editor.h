#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <vector>

#include "core/ui/base/ink_pressable.h"
#include "core/ui/layout/theme_aware.h"

namespace qv::core::ui {
class ThemedText;
}

namespace qv::polls {

// One option of the composer: its two-digit number, a borderless line of
// at most 80 characters ("Option 1"), and a cross that removes it, or a
// drag handle when it cannot be removed.
class PollOptionField : public core::ui::ThemeAware<QWidget> {
 public:
  PollOptionField(int index, QLineEdit* edit, std::function<void()> remove, QWidget* parent = nullptr);

  QString numberText() const;
  bool removable() const { return m_removable; }
  QWidget* removeButton() const { return m_remove; }

 protected:
  bool event(QEvent* event) override;

 private:
  void applyFont();

  core::ui::ThemedText* m_number;
  QPointer<QLineEdit> m_edit;
  QWidget* m_remove = nullptr;
  bool m_removable;
};

// "Add an option": a full-width row with a plus, with the design system's
// hover, press and keyboard-focus feedback.
class AddOptionButton : public core::ui::InkPressable {
 public:
  explicit AddOptionButton(std::function<void()> add, QWidget* parent = nullptr);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// The composer's options: the eyebrow "OPTIONS", one field per option and
// "Add an option". It owns the lines; a removed one goes at once. Options
// can be removed only while there are more than two.
class PollOptionsEditor : public QWidget {
 public:
  explicit PollOptionsEditor(QWidget* parent = nullptr);

  void addOption();
  void removeOption(int index);
  // Every line's text as typed, in order.
  QStringList texts() const;
  std::vector<PollOptionField*> fields() const { return m_fields; }
  std::vector<QLineEdit*> edits() const { return m_edits; }
  // Told when an option's text changes or an option goes.
  std::function<void()> onChanged;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void rebuild();
  void orderTabs();

  QWidget* m_list;
  QWidget* m_add;
  std::vector<QLineEdit*> m_edits;
  std::vector<PollOptionField*> m_fields;
};

}  // namespace qv::polls
