/*
 * Connects input formatters to Qt's two text editors. In a line edit they run inside the
 * validator, before the edit is settled; a plain text edit has no validator, so the change is
 * already in the document when it is checked and is overwritten if the formatters disagree. Both
 * adapters keep m_before, the text and selection the next edit starts from, and are children of
 * their editor, which deletes them.
 */
#include "core/ui/fields/formatted_editing.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace qv::core::ui {

LineEditFormatting::LineEditFormatting(QLineEdit* edit, InputFormatters formatters)
    : QValidator(edit), m_edit(edit), m_formatters(std::move(formatters)) {
  remember();
  // Both signals come after an edit is validated, so m_before holds the value
  // the next edit starts from.
  connect(m_edit, &QLineEdit::textChanged, this, &LineEditFormatting::remember);
  connect(m_edit, &QLineEdit::cursorPositionChanged, this, &LineEditFormatting::remember);
  connect(m_edit, &QLineEdit::selectionChanged, this, &LineEditFormatting::remember);
  m_edit->setValidator(this);
}

void LineEditFormatting::remember() {
  m_before.text = m_edit->text();
  const int cursor = m_edit->cursorPosition();
  m_before.cursor = cursor;
  m_before.anchor = cursor;
  if (m_edit->hasSelectedText()) {
    const int start = m_edit->selectionStart();
    const int end = m_edit->selectionEnd();
    // Qt gives the selection in ascending order, so the anchor is the end where the cursor is not:
    // a selection from 2 to 5 with the cursor at 2 gives anchor 5.
    m_before.anchor = cursor == start ? end : start;
  }
}

QValidator::State LineEditFormatting::validate(QString& input, int& position) const {
  const EditValue kept = applyFormatters(m_formatters, m_before, {input, position, position});
  input = kept.text;
  position = kept.cursor;
  return Acceptable;
}

PlainTextFormatting::PlainTextFormatting(QPlainTextEdit* edit, InputFormatters formatters)
    : QObject(edit), m_edit(edit), m_formatters(std::move(formatters)), m_before(current()) {
  connect(m_edit, &QPlainTextEdit::textChanged, this, &PlainTextFormatting::onTextChanged);
  connect(m_edit, &QPlainTextEdit::cursorPositionChanged, this, &PlainTextFormatting::onCursorMoved);
  connect(m_edit, &QPlainTextEdit::selectionChanged, this, &PlainTextFormatting::onCursorMoved);
}

EditValue PlainTextFormatting::current() const {
  const QTextCursor cursor = m_edit->textCursor();
  return {m_edit->toPlainText(), cursor.anchor(), cursor.position()};
}

// A cursor move that comes with a text change is part of the edit, which
// onTextChanged records.
void PlainTextFormatting::onCursorMoved() {
  if (m_applying) return;
  const EditValue now = current();
  // If the texts differ, m_before has to stay as it is, because onTextChanged still needs the
  // value from before the change.
  if (now.text == m_before.text) m_before = now;
}

void PlainTextFormatting::onTextChanged() {
  if (m_applying) return;
  const EditValue proposed = current();
  const EditValue kept = applyFormatters(m_formatters, m_before, proposed);
  if (kept != proposed) {
    // Replacing the text emits the change and cursor signals again; the flag keeps them from
    // running the formatters on their own result.
    m_applying = true;
    QTextCursor cursor(m_edit->document());
    cursor.select(QTextCursor::Document);
    // An insert over the selection stays in the undo history, which setPlainText would clear.
    cursor.insertText(kept.text);
    cursor.setPosition(kept.anchor);
    cursor.setPosition(kept.cursor, QTextCursor::KeepAnchor);
    m_edit->setTextCursor(cursor);
    m_applying = false;
  }
  m_before = kept;
}

}  // namespace qv::core::ui
