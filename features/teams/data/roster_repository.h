#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "features/teams/models/roster_entry.h"
#include "platform/async/stream.h"
#include "platform/async/task.h"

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
  // One read of a member's entry; none when it does not exist.
  platform::async::Task<std::optional<RosterEntry>> readRosterEntry(QString teamId, QString seasonId,
                                                                    QString uid) const;
  // A merge of `uid` and of only the fields given; `active` is left as stored.
  platform::async::Task<> mergeRosterFields(QString teamId, QString seasonId, QString uid,
                                            std::optional<QString> displayName, std::optional<QString> position,
                                            std::optional<int> jerseyNumber, std::optional<bool> managerOnly) const;
  // A merge of the whole entry: absent values written as null, `active` true.
  platform::async::Task<> mergeRosterEntry(QString teamId, QString seasonId, QString uid,
                                           std::optional<QString> displayName, std::optional<QString> position,
                                           std::optional<int> jerseyNumber, bool managerOnly) const;

  bool operator==(const RosterRepository&) const = default;

 private:
  platform::docdb::Database* m_database;
};

}  // namespace qv::teams
