#pragma once

#include <QString>
#include <optional>

#include "features/teams/models/team.h"
#include "features/teams/models/team_member.h"
#include "platform/async/task.h"

namespace qv::platform::docdb {
class Database;
class WriteBatch;
}  // namespace qv::platform::docdb

namespace qv::backend::teams {

// The team; FunctionsException "not-found" when the document is gone.
platform::async::Task<qv::teams::Team> requireTeam(platform::docdb::Database& trusted, QString teamId);

// The caller's membership when it holds one of the manager roles (admin,
// coach), or admin alone; "permission-denied" otherwise.
platform::async::Task<qv::teams::TeamMember> requireManager(platform::docdb::Database& trusted, QString teamId,
                                                            QString uid);
platform::async::Task<qv::teams::TeamMember> requireAdmin(platform::docdb::Database& trusted, QString teamId,
                                                          QString uid);

// The team's running season id when it can stand as one path segment (a
// manager writes it), else none.
std::optional<QString> runningSeasonId(const qv::teams::Team& team);

// Takes uid off the team in `batch`: the member document goes, the team
// leaves the user's teamIds, and the member's entry on the running season's
// roster is marked inactive, so a new season does not carry them forward.
platform::async::Task<> addDeparture(platform::docdb::Database& trusted, platform::docdb::WriteBatch& batch,
                                     qv::teams::Team team, QString uid);

}  // namespace qv::backend::teams
