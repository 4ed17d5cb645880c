#pragma once

#include <QString>

#include "features/leagues/models/league_game.h"
#include "platform/async/task.h"

namespace qv::platform::docdb {
class Database;
class WriteBatch;
}  // namespace qv::platform::docdb

namespace qv::backend::leagues {

// Brings the later rounds of the bracket of `recorded` (a game of a bracket
// with its new score) in line with it, in `batch`: a match whose two
// entrants are known has its game, home the top entrant; a game whose
// entrants changed (a corrected score) takes the new teams and loses its
// result; a game whose entrant is no longer known (a tie) comes off. The
// same follows through every round after it. Nothing for other games.
platform::async::Task<> advanceBracket(platform::docdb::Database& trusted, platform::docdb::WriteBatch& batch,
                                       QString orgId, qv::leagues::LeagueGame recorded, core::DateTime now);

}  // namespace qv::backend::leagues
