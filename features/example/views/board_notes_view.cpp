#include "features/example/views/board_notes_view.h"

#include <QVBoxLayout>

#include "core/ui/base/layout_clearing.h"
#include "core/ui/layout/themed_text.h"
#include "features/example/state/board_providers.h"

namespace qv::example {

namespace {

core::ui::ThemedText* lineOf(const QString& text) {
  return new core::ui::ThemedText(text, [](const core::AppTheme& theme) { return theme.text.bodyMedium; });
}

}  // namespace

BoardNotesView::BoardNotesView(QString boardId, QWidget* parent)
    : ConsumerWidget(parent), m_boardId(std::move(boardId)), m_rows(new QVBoxLayout(this)) {
  setObjectName(QStringLiteral("board_notes"));
}

QStringList BoardNotesView::shownLines() const {
  QStringList lines;
  for (const auto* line : findChildren<core::ui::ThemedText*>()) lines << line->text();
  return lines;
}

void BoardNotesView::render() {
  const platform::state::AsyncValue<std::vector<BoardNote>> notes = watch(boardNotesProvider(m_boardId));
  core::ui::clearLayout(m_rows);
  if (notes.hasError()) {
    m_rows->addWidget(lineOf(QStringLiteral("This board didn't load.")));
    return;
  }
  for (const BoardNote& note : notes.value() ? *notes.value() : std::vector<BoardNote>{}) {
    auto* line = lineOf(note.pinned ? QStringLiteral("Pinned: ") + note.text : note.text);
    line->setObjectName(QStringLiteral("board_note_") + note.id);
    m_rows->addWidget(line);
  }
}

}  // namespace qv::example
