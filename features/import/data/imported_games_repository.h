#pragma once

#include <QString>
#include <stdexcept>
#include <vector>

#include "features/schedule/models/team_event.h"
#include "platform/async/task.h"

namespace qv::platform::docdb {
class Database;
}

namespace qv::importing {

// Games are written in batches of at most this many.
inline constexpr int kGamesPerBatch = 500;

// A games import that failed after some of its batches were written: they
// stay, so the user must learn how many games are already there.
class PartialGamesImportError : public std::runtime_error {
 public:
  PartialGamesImportError(int added, int total, std::exception_ptr cause);
  int added() const noexcept { return m_added; }
  int total() const noexcept { return m_total; }
  std::exception_ptr cause() const noexcept { return m_cause; }

 private:
  int m_added;
  int m_total;
  std::exception_ptr m_cause;
};

// Writes imported games into a team season's events.
class ImportedGamesRepository {
 public:
  explicit ImportedGamesRepository(platform::docdb::Database& database) : m_database(&database) {}

  // Every event under a new id, in batches of 500 committed one after
  // another, each game also carrying importBatchId (an id drawn from the
  // events collection, under which nothing is written) and importCount (the
  // number of games). A failure of the first batch rethrows its error; of a
  // later one, PartialGamesImportError.
  platform::async::Task<> addImportedGames(QString teamId, QString seasonId,
                                           std::vector<schedule::TeamEvent> events) const;

  bool operator==(const ImportedGamesRepository&) const = default;

 private:
  platform::docdb::Database* m_database;
};

}  // namespace qv::importing
