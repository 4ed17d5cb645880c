#pragma once

#include <QString>
#include <vector>

#include "features/teams/models/roster_entry.h"
#include "platform/async/stream.h"

namespace qv::platform::docdb {
class Database;
}

namespace qv::teams {

// The roster entries of a team's seasons.
class RosterRepository {
 public:
  explicit RosterRepository(platform::docdb::Database& database) : m_database(&database) {}

  // Every entry of the season, in the database's order.
  platform::async::Stream<std::vector<RosterEntry>> watchRosterEntries(const QString& teamId,
                                                                       const QString& seasonId) const;

  bool operator==(const RosterRepository&) const = default;

 private:
  platform::docdb::Database* m_database;
};

}  // namespace qv::teams
