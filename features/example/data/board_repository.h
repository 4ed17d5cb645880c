#pragma once

#include <vector>

#include "features/example/models/board_records.h"
#include "platform/async/stream.h"
#include "platform/async/task.h"

namespace qv::platform::docdb {
class Database;
}
namespace qv::platform::functions {
class Functions;
}

namespace qv::example {

// The board's documents, read and written directly under the access rules.
class BoardRepository {
 public:
  explicit BoardRepository(platform::docdb::Database& database) : m_database(&database) {}

  // The board's notes, pinned first, then by text.
  platform::async::Stream<std::vector<BoardNote>> watchNotes(const QString& boardId) const;
  // The new note's id.
  platform::async::Task<QString> addNote(QString boardId, QString authorUid, QString text) const;

  bool operator==(const BoardRepository&) const = default;

 private:
  platform::docdb::Database* m_database;
};

// The board's callables.
class BoardFunctionsRepository {
 public:
  explicit BoardFunctionsRepository(platform::functions::Functions& functions) : m_functions(&functions) {}

  platform::async::Task<> pinNote(QString boardId, QString noteId) const;

  bool operator==(const BoardFunctionsRepository&) const = default;

 private:
  platform::functions::Functions* m_functions;
};

}  // namespace qv::example
