#include "features/example/data/board_repository.h"

#include "core/records/record_converter.h"
#include "platform/docdb/database.h"
#include "platform/functions/functions.h"

namespace qv::example {

namespace docdb = platform::docdb;

platform::async::Stream<std::vector<BoardNote>> BoardRepository::watchNotes(const QString& boardId) const {
  return m_database->collection(boardNotesPath(boardId))
      .withConverter(core::records::converter<BoardNote>())
      .orderBy(QStringLiteral("pinned"), docdb::Direction::Descending)
      .orderBy(QStringLiteral("text"))
      .snapshots()
      .map([](const docdb::TypedQuerySnapshot<BoardNote>& snapshot) { return snapshot.records(); });
}

platform::async::Task<QString> BoardRepository::addNote(QString boardId, QString authorUid, QString text) const {
  const auto notes =
      m_database->collection(boardNotesPath(boardId)).withConverter(core::records::converter<BoardNote>());
  const BoardNote note{.text = text, .authorUid = authorUid};
  const auto added = co_await notes.add(note);
  co_return added.id();
}

platform::async::Task<> BoardFunctionsRepository::pinNote(QString boardId, QString noteId) const {
  const QVariantMap request{{QStringLiteral("boardId"), boardId}, {QStringLiteral("noteId"), noteId}};
  co_await m_functions->httpsCallable(QStringLiteral("pinBoardNote")).call(request);
}

}  // namespace qv::example
