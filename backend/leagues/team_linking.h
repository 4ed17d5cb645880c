#pragma once

#include <QString>
#include <optional>

#include "platform/async/task.h"

namespace qv::platform::async {
class Clock;
}
namespace qv::platform::docdb {
class Database;
class Transaction;
}  // namespace qv::platform::docdb

namespace qv::backend::leagues {

// What linking a team found: it joined the league now, or it was already
// in; and the league's name.
struct TeamLink {
  bool alreadyLinked = false;
  QString leagueName;
};

// Brings `teamId` into the active league `orgId` inside `transaction`, for a
// caller who is an admin or coach of the team ("permission-denied"
// otherwise). Reads the team, the caller's member record and the league
// (so it runs before any write of the caller's own), then, unless the team
// is in the league already, writes the team's orgId, the league's teamIds
// entry and the activity log's linkedTeam entry. A team of another league is
// refused ("failed-precondition": it has to leave first).
platform::async::Task<TeamLink> linkTeamInTransaction(platform::docdb::Database& trusted,
                                                      platform::docdb::Transaction& transaction,
                                                      platform::async::Clock& clock, QString orgId, QString teamId,
                                                      QString callerUid, std::optional<QString> callerName);

}  // namespace qv::backend::leagues
