#include "core/ui/fields/formatted_editing.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace qv::core::ui {

LineEditFormatting::LineEditFormatting(QLineEdit* edit, InputFormatters formatters)
    : QValidator(edit), edit_(edit), formatters_(std::move(formatters)) {
  remember();
  // Both signals come after an edit is validated, so before_ holds the value
  // the next edit starts from.
  connect(edit_, &QLineEdit::textChanged, this, &LineEditFormatting::remember);
  connect(edit_, &QLineEdit::cursorPositionChanged, this, &LineEditFormatting::remember);
  connect(edit_, &QLineEdit::selectionChanged, this, &LineEditFormatting::remember);
  edit_->setValidator(this);
}

void LineEditFormatting::remember() {
  before_.text = edit_->text();
  const int cursor = edit_->cursorPosition();
  before_.cursor = cursor;
  before_.anchor = cursor;
  if (edit_->hasSelectedText()) {
    const int start = edit_->selectionStart();
    const int end = edit_->selectionEnd();
    before_.anchor = cursor == start ? end : start;
  }
}

QValidator::State LineEditFormatting::validate(QString& input, int& position) const {
  const EditValue kept = applyFormatters(formatters_, before_, {input, position, position});
  input = kept.text;
  position = kept.cursor;
  return Acceptable;
}

PlainTextFormatting::PlainTextFormatting(QPlainTextEdit* edit, InputFormatters formatters)
    : QObject(edit), edit_(edit), formatters_(std::move(formatters)), before_(current()) {
  connect(edit_, &QPlainTextEdit::textChanged, this, &PlainTextFormatting::onTextChanged);
  connect(edit_, &QPlainTextEdit::cursorPositionChanged, this, &PlainTextFormatting::onCursorMoved);
  connect(edit_, &QPlainTextEdit::selectionChanged, this, &PlainTextFormatting::onCursorMoved);
}

EditValue PlainTextFormatting::current() const {
  const QTextCursor cursor = edit_->textCursor();
  return {edit_->toPlainText(), cursor.anchor(), cursor.position()};
}

// A cursor move that comes with a text change is part of the edit, which
// onTextChanged records.
void PlainTextFormatting::onCursorMoved() {
  if (applying_) return;
  const EditValue now = current();
  if (now.text == before_.text) before_ = now;
}

void PlainTextFormatting::onTextChanged() {
  if (applying_) return;
  const EditValue proposed = current();
  const EditValue kept = applyFormatters(formatters_, before_, proposed);
  if (kept != proposed) {
    applying_ = true;
    QTextCursor cursor(edit_->document());
    cursor.select(QTextCursor::Document);
    cursor.insertText(kept.text);
    cursor.setPosition(kept.anchor);
    cursor.setPosition(kept.cursor, QTextCursor::KeepAnchor);
    edit_->setTextCursor(cursor);
    applying_ = false;
  }
  before_ = kept;
}

}  // namespace qv::core::ui
