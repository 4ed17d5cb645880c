/*
 * Classifies a league game as decided or as a playoff game from its status, scores and bracket
 * fields.
 */
#include "features/leagues/models/league_game.h"

namespace qv::leagues {

bool isDecided(const LeagueGame& game) {
  // Presence is tested, not value, so a final 0-0 is decided.
  return game.status == LeagueGameStatus::finalScore && game.homeScore && game.awayScore;
}

bool isPlayoffGame(const LeagueGame& game) {
  // Round 0 and slot 0 count as set; an empty bracket id does not.
  return game.bracketId && !game.bracketId->isEmpty() && game.bracketRound && game.bracketSlot;
}

}  // namespace qv::leagues
