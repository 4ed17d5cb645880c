#pragma once

#include <QString>
#include <optional>

#include "features/teams/models/roster_turnover.h"
#include "platform/async/task.h"

namespace qv::platform::docdb {
class Database;
}

namespace qv::teams {

// The turnover between the rosters of the team's two newest seasons, read
// once (the two rosters side by side); none when the team has fewer than
// two seasons.
platform::async::Task<std::optional<SeasonTurnover>> readRosterTurnover(platform::docdb::Database* database,
                                                                        QString teamId);

}  // namespace qv::teams
