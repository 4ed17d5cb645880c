#include "core/ui/fields/field_editors.h"

#include <QApplication>
#include <QPainter>
#include <QTimer>

#include "core/ui/fields/field_edit_style.h"

namespace qv::core::ui {

CaretBlink::CaretBlink(QWidget* editor, QWidget* canvas)
    : QObject(editor), editor_(editor), canvas_(canvas), timer_(new QTimer(this)) {
  const int flash = QApplication::cursorFlashTime();
  timer_->setInterval(flash > 0 ? flash / 2 : 500);
  connect(timer_, &QTimer::timeout, this, [this] {
    on_ = !on_;
    canvas_->update();
  });
  editor_->installEventFilter(this);
}

bool CaretBlink::eventFilter(QObject* watched, QEvent* event) {
  if (watched == editor_ && event->type() == QEvent::FocusIn) restart();
  if (watched == editor_ && event->type() == QEvent::FocusOut) stop();
  return QObject::eventFilter(watched, event);
}

bool CaretBlink::isShown() const { return on_ && editor_->hasFocus(); }

void CaretBlink::restart() {
  on_ = true;
  if (QApplication::cursorFlashTime() > 0) timer_->start();
  canvas_->update();
}

void CaretBlink::stop() {
  on_ = false;
  timer_->stop();
  canvas_->update();
}

FieldLineEdit::FieldLineEdit(QWidget* parent) : QLineEdit(parent), blink_(new CaretBlink(this, this)) {
  // The style gives a zero-width caret and the field's password character.
  setStyle(fieldEditStyle());
  connect(this, &QLineEdit::cursorPositionChanged, blink_, [this] {
    if (hasFocus()) blink_->restart();
  });
}

void FieldLineEdit::setCaretColor(const QColor& color) {
  caretColor_ = color;
  update();
}

void FieldLineEdit::paintEvent(QPaintEvent* event) {
  QLineEdit::paintEvent(event);
  if (!blink_->isShown() || hasSelectedText() || isReadOnly()) return;
  // QLineEdit's caret rectangle starts five pixels before the caret.
  const QRect r = cursorRect();
  QPainter painter(this);
  painter.fillRect(QRect(r.left() + 5, r.top(), kCaretWidth, r.height()), caretColor_);
}

FieldTextEdit::FieldTextEdit(QWidget* parent) : QPlainTextEdit(parent), blink_(new CaretBlink(this, viewport())) {
  setCursorWidth(0);
  connect(this, &QPlainTextEdit::cursorPositionChanged, blink_, [this] {
    if (hasFocus()) blink_->restart();
  });
}

void FieldTextEdit::setCaretColor(const QColor& color) {
  caretColor_ = color;
  viewport()->update();
}

void FieldTextEdit::paintEvent(QPaintEvent* event) {
  QPlainTextEdit::paintEvent(event);
  if (!blink_->isShown() || textCursor().hasSelection() || isReadOnly()) return;
  const QRect r = cursorRect();
  QPainter painter(viewport());
  painter.fillRect(QRect(r.left(), r.top(), kCaretWidth, r.height()), caretColor_);
}

}  // namespace qv::core::ui
