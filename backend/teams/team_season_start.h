#pragma once

#include <QString>
#include <vector>

#include "core/time/date_time.h"
#include "features/teams/models/roster_entry.h"
#include "features/teams/models/team.h"
#include "platform/async/task.h"

namespace qv::platform::docdb {
class Database;
}
namespace qv::backend {
class BatchSeries;
}

namespace qv::backend::teams {

// What a new season's roster takes over from `seasonId`: its active entries
// that read, and an entry for each member it holds none for (stored before
// every joining wrote one), so nobody on the team is left off.
platform::async::Task<std::vector<qv::teams::RosterEntry>> carriedRosterEntries(platform::docdb::Database& trusted,
                                                                                QString teamId, QString seasonId);

// Starts a new running season of the team named `name`, created `now`,
// through `writes`: the season with `carried` on its roster, then the
// upcoming league games of the season it replaces moved onto it (each under
// the same event id, which the league's game record names, with its answers
// and lineup; an entry stored before entries named their game is known by
// that record and names it once moved), then the team's currentSeasonId, and
// last the moved games'
// old documents. A game mirrored from the league stays on the team's
// schedule whoever starts the season; a failure part way leaves the team on
// its old season with its games, or on the new one with copies left behind
// that nothing shows. The new season's id.
platform::async::Task<QString> addTeamSeasonStart(platform::docdb::Database& trusted, BatchSeries& writes,
                                                  qv::teams::Team team, QString name,
                                                  std::vector<qv::teams::RosterEntry> carried, core::DateTime now);

}  // namespace qv::backend::teams
