/*
 * Gives the single-line and multi-line editors a caret in a colour of their own. CaretBlink
 * watches its editor's focus events, flips a flag on a timer and repaints the canvas; the editors
 * restart it when the cursor moves. Their paintEvent lets Qt draw first and then fills the caret
 * on top if the flag is on.
 */
#include "core/ui/fields/field_editors.h"

#include <QApplication>
#include <QPainter>
#include <QTimer>

#include "core/ui/fields/field_edit_style.h"

namespace qv::core::ui {

CaretBlink::CaretBlink(QWidget* editor, QWidget* canvas)
    : QObject(editor), m_editor(editor), m_canvas(canvas), m_timer(new QTimer(this)) {
  const int flash = QApplication::cursorFlashTime();
  // cursorFlashTime covers a whole on and off cycle, so 1000 ms toggles every 500.
  m_timer->setInterval(flash > 0 ? flash / 2 : 500);
  connect(m_timer, &QTimer::timeout, this, [this] {
    m_on = !m_on;
    m_canvas->update();
  });
  m_editor->installEventFilter(this);
}

bool CaretBlink::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_editor && event->type() == QEvent::FocusIn) restart();
  if (watched == m_editor && event->type() == QEvent::FocusOut) stop();
  return QObject::eventFilter(watched, event);
}

bool CaretBlink::isShown() const { return m_on && m_editor->hasFocus(); }

void CaretBlink::restart() {
  m_on = true;
  // A flash time of zero or less means no blinking: the timer stays off and the caret remains
  // steadily visible.
  if (QApplication::cursorFlashTime() > 0) m_timer->start();
  m_canvas->update();
}

void CaretBlink::stop() {
  m_on = false;
  m_timer->stop();
  m_canvas->update();
}

FieldLineEdit::FieldLineEdit(QWidget* parent) : QLineEdit(parent), m_blink(new CaretBlink(this, this)) {
  // The style gives a zero-width caret and the field's password character.
  setStyle(fieldEditStyle());
  connect(this, &QLineEdit::cursorPositionChanged, m_blink, [this] {
    // The cursor also moves when code sets the text; without focus that must not start the timer.
    if (hasFocus()) m_blink->restart();
  });
}

void FieldLineEdit::setCaretColor(const QColor& color) {
  m_caretColor = color;
  update();
}

void FieldLineEdit::paintEvent(QPaintEvent* event) {
  QLineEdit::paintEvent(event);
  // No caret over a selection or in a read-only field.
  if (!m_blink->isShown() || hasSelectedText() || isReadOnly()) return;
  // QLineEdit's caret rectangle starts five pixels before the caret.
  const QRect r = cursorRect();
  QPainter painter(this);
  painter.fillRect(QRect(r.left() + 5, r.top(), kCaretWidth, r.height()), m_caretColor);
}

FieldTextEdit::FieldTextEdit(QWidget* parent) : QPlainTextEdit(parent), m_blink(new CaretBlink(this, viewport())) {
  // Hides Qt's own caret, which would otherwise show beside the one painted below.
  setCursorWidth(0);
  connect(this, &QPlainTextEdit::cursorPositionChanged, m_blink, [this] {
    if (hasFocus()) m_blink->restart();
  });
}

void FieldTextEdit::setCaretColor(const QColor& color) {
  m_caretColor = color;
  viewport()->update();
}

void FieldTextEdit::paintEvent(QPaintEvent* event) {
  QPlainTextEdit::paintEvent(event);
  if (!m_blink->isShown() || textCursor().hasSelection() || isReadOnly()) return;
  const QRect r = cursorRect();
  // A text edit draws its content on the viewport, and cursorRect is in viewport coordinates, so
  // the painter must open there.
  QPainter painter(viewport());
  painter.fillRect(QRect(r.left(), r.top(), kCaretWidth, r.height()), m_caretColor);
}

}  // namespace qv::core::ui
