#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "core/ui/fields/field_text_style.h"
#include "core/ui/fields/input_formatters.h"
#include "core/ui/fields/keyboard_type.h"

namespace qv::core {
struct AppTheme;
}

namespace qv::core::ui {

class FieldLineEdit;
class FieldTextEdit;

enum class PavInputAction { done, next, newline };
enum class PavCapitalization { none, words, sentences, characters };

struct PavTextFieldOptions {
  QString key;   // objectName of the field
  QString text;  // initial value
  QString hint;
  QString note;
  PavFieldScale scale = PavFieldScale::body;
  std::optional<PavKeyboardType> keyboardType;  // default: text, or multiline when maxLines > 1
  bool obscured = false;
  QWidget* trailing = nullptr;  // taken over by the field, at least 24 x 24
  PavInputAction inputAction = PavInputAction::done;
  std::function<void(const QString&)> onSubmitted;
  std::function<void(const QString&)> onChanged;
  bool autofocus = false;
  int maxLines = 1;
  PavCapitalization capitalization = PavCapitalization::none;
  InputFormatters extraFormatters;  // run after the length and line limits
  std::optional<int> maxLength;
  // The label's style; by default the theme's monoLabel in accent.
  std::function<TextStyle(const AppTheme&)> labelStyle;
};

// One labelled text input: the label in small capitals above, the input on
// an underline, an optional note below. One line edits in a QLineEdit, more
// in a QPlainTextEdit.
class PavTextField : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kEmailOrSecretLimit = 254;
  static constexpr int kSingleLineLimit = 120;
  static constexpr int kMultiLineLimit = 500;
  static constexpr int kLineLimit = 12;

  explicit PavTextField(const QString& label, PavTextFieldOptions options = {}, QWidget* parent = nullptr);

  QString text() const;
  void setText(const QString& text);
  QString hint() const { return m_options.hint; }
  void setHint(const QString& hint);
  // A field whose meaning follows another choice keeps its text.
  void setLabel(const QString& label);
  QString labelText() const { return m_label.toUpper(); }
  TextStyle labelTextStyle() const;
  PavKeyboardType keyboardType() const;
  // The character limit in force and, for multi-line fields, the line limit.
  int maxLength() const;
  std::optional<int> maxLinesLimit() const;

  FieldLineEdit* lineEdit() const { return m_line; }   // null when multi-line
  FieldTextEdit* textEdit() const { return m_plain; }  // null when one line
  QWidget* editor() const;

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  void textChanged(const QString& text);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildEditor();
  void applyTheme();
  // The editor's palette: all a frame of an animated theme change moves.
  void applyColors();
  void submit();
  double labelHeight() const;
  int editorHeight() const;
  double noteHeight(int width) const;
  int trailingWidth() const;

  QString m_label;
  PavTextFieldOptions m_options;
  FieldLineEdit* m_line = nullptr;
  FieldTextEdit* m_plain = nullptr;
  bool m_autofocusDone = false;
};

}  // namespace qv::core::ui
