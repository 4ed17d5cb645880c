#pragma once

#include <QString>

#include "platform/async/task.h"

namespace qv::platform::docdb {
class Database;
}

namespace qv::backend::leagues {

// Takes a demo league away with everything of it: the league on its
// people's orgIds, its demo teams on their members' teamIds, the index
// entries of its invite codes, then each demo team and the league with all
// their documents (rosters, schedules, games, seasons, the activity log).
// A team that is not a demo but names the league only leaves it. Reads the
// league itself and does nothing unless it is stored as a demo, so no
// caller can take a real league this way; a league already gone is no
// failure.
platform::async::Task<> removeDemoLeague(platform::docdb::Database& trusted, QString orgId);

}  // namespace qv::backend::leagues
