#pragma once

#include <QString>
#include <QStringList>

#include "core/time/date_time.h"
#include "platform/async/task.h"

namespace qv::platform::docdb {
class Database;
}

namespace qv::backend::leagues {

// The league's teams go into its new season with it: each team starts a
// season of its own under the league season's name, as a manager's new
// season does (its running season's active roster entries carried forward,
// its upcoming league games moved along, the team's current season set), so the league's games of the new season
// land on a season the team runs. With `replaceRunning` false (the league's
// first season) a team already running a season keeps it, and only a team
// without one starts one. Committed in batches of their own once the
// league's season is, so a start the league refuses (another start at the
// same moment) moves no team.
platform::async::Task<> startTeamSeasons(platform::docdb::Database& trusted, QStringList teamIds, QString name,
                                         core::DateTime now, bool replaceRunning);

}  // namespace qv::backend::leagues
