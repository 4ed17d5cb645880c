#pragma once

#include <QString>
#include <QStringList>

#include "core/time/date_time.h"
#include "features/teams/models/team_enums.h"

namespace qv::platform::docdb {
class Database;
class WriteBatch;
}  // namespace qv::platform::docdb

// What a demo league is filled with, written past the rules.
namespace qv::backend::leagues {

inline constexpr int kDemoTeamCount = 6;
inline constexpr int kDemoRosterSize = 9;  // a coach, a captain and seven players

struct DemoLeagueFrame {
  QString orgId;
  QString ownerUid;  // who the demo is for; the teams and games name them as their creator
  qv::teams::TeamSport sport = qv::teams::TeamSport::hockey;
  core::DateTime now;
};

struct DemoLeagueContent {
  QStringList teamIds;
  QString seasonId;  // the league's running season
};

// Adds to `batch` the demo's teams (each `demo`, in the league, with a
// running season, its members and their roster entries), the league's
// running season and a round-robin schedule whose first three rounds are
// played (final scores) and whose last two are still to come, every game
// mirrored onto both teams' schedules. The people on the rosters have no
// accounts. About 170 writes, so the demo lands in one commit with the league.
DemoLeagueContent addDemoLeagueContent(platform::docdb::Database& trusted, platform::docdb::WriteBatch& batch,
                                       const DemoLeagueFrame& frame);

}  // namespace qv::backend::leagues
