#pragma once

#include <QColor>
#include <QLineEdit>
#include <QPlainTextEdit>

class QTimer;

namespace qv::core::ui {

// Blinks a caret of the field's own colour while its editor has focus (Qt
// paints the caret in the text colour, so the editors hide theirs). Follows
// the editor's focus by itself.
class CaretBlink : public QObject {
  Q_OBJECT

 public:
  // Blinks while editor has focus, repainting canvas (the editor or its viewport).
  CaretBlink(QWidget* editor, QWidget* canvas);

  bool isShown() const;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Shown again at once after typing or moving, as carets are.
  void restart();
  void stop();

 private:
  QWidget* m_editor;
  QWidget* m_canvas;
  QTimer* m_timer;
  bool m_on = false;
};

inline constexpr int kCaretWidth = 2;

class FieldLineEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit FieldLineEdit(QWidget* parent = nullptr);
  void setCaretColor(const QColor& color);
  QColor caretColor() const { return m_caretColor; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  CaretBlink* m_blink;
  QColor m_caretColor;
};

class FieldTextEdit : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit FieldTextEdit(QWidget* parent = nullptr);
  void setCaretColor(const QColor& color);
  QColor caretColor() const { return m_caretColor; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  CaretBlink* m_blink;
  QColor m_caretColor;
};

}  // namespace qv::core::ui
