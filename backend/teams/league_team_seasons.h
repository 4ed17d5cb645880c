#pragma once

#include <QString>
#include <optional>

#include "platform/async/task.h"

namespace qv::platform::docdb {
class Database;
}

namespace qv::backend::teams {

// The name of the league's running season: a team the league makes (its
// teams import, or "Create a new team" of a league admin) starts its own
// first season under that name, so the league's games reach its schedule.
// None while the league runs no season or its season does not read.
platform::async::Task<std::optional<QString>> runningLeagueSeasonName(platform::docdb::Database& trusted,
                                                                      QString orgId);

}  // namespace qv::backend::teams
