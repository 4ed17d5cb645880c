#include "features/leagues/models/league_game.h"

namespace qv::leagues {

bool isDecided(const LeagueGame& game) {
  return game.status == LeagueGameStatus::finalScore && game.homeScore && game.awayScore;
}

}  // namespace qv::leagues
