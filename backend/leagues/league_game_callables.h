#pragma once

#include <QVariantMap>
#include <vector>

#include "backend/core/callable_request.h"
#include "features/leagues/models/league_game.h"
#include "features/schedule/models/team_event.h"
#include "platform/async/task.h"
#include "platform/docdb/document_reference.h"

namespace qv::backend {
struct BackendServices;
}
namespace qv::platform::docdb {
class Database;
class WriteBatch;
}  // namespace qv::platform::docdb

// The league's games. Each is for an admin or the owner of an active league.
namespace qv::backend::leagues {

// createLeagueGame {orgId, seasonId, homeTeamId, awayTeamId, startTime (ISO
// 8601 text), location?} -> {gameId}: two different teams of the league, a
// season of the league. In one commit: the game (the teams' names as they
// are now, scheduled), a game on each team's current season's schedule
// (the opponent as its title, home or away), and the activity entry.
platform::async::Task<QVariantMap> createLeagueGame(BackendServices& services, CallableRequest request);
// deleteLeagueGame {orgId, gameId} -> {}: the game and the two teams' entries
// for it, on whichever of their seasons holds them, in one commit.
platform::async::Task<QVariantMap> deleteLeagueGame(BackendServices& services, CallableRequest request);
// The game's document and the teams' entries for it that their seasons
// still hold: what removing the game deletes.
platform::async::Task<std::vector<platform::docdb::DocumentReference>> gameDocuments(platform::docdb::Database& trusted,
                                                                                     QString orgId,
                                                                                     qv::leagues::LeagueGame game);
// Adds to `batch` the removal of the game's documents.
platform::async::Task<> removeGameInBatch(platform::docdb::Database& trusted, platform::docdb::WriteBatch& batch,
                                          QString orgId, qv::leagues::LeagueGame game);
// A game's entry on one team's schedule: the opponent as its title, home
// or away, the game's id (`game.id`, which must be set) as the league game
// it mirrors, and its scores, when it has them, each side's own first.
qv::schedule::TeamEvent mirroredTeamEvent(const qv::leagues::LeagueGame& game, bool home);
// recordGameResult {orgId, gameId, homeScore, awayScore} -> {}: whole scores
// from 0 to 999; the game becomes finalScore with who recorded it and when,
// with its activity entry and the result on the two teams' entries for it
// (`teamScore` and `opponentScore`, each its own first, on whichever of
// their seasons holds it), in one commit. Recording again replaces the score.
// A game of a bracket carries its winner on into the next round (see
// advanceBracket) in the same commit.
platform::async::Task<QVariantMap> recordGameResult(BackendServices& services, CallableRequest request);

}  // namespace qv::backend::leagues
