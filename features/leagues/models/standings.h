#pragma once

#include <QString>
#include <utility>
#include <vector>

#include "features/leagues/models/league_game.h"

namespace qv::leagues {

// One team's line in a season's standings, from its decided games.
struct StandingRow {
  QString teamId;
  QString name;
  int wins = 0;
  int losses = 0;
  int ties = 0;
  int goalsFor = 0;
  int goalsAgainst = 0;

  int points() const { return 2 * wins + ties; }
  int goalDifference() const { return goalsFor - goalsAgainst; }
  bool operator==(const StandingRow&) const = default;
};

using Standings = std::vector<StandingRow>;

// A row for every named team (zeros until it plays), and one for every team
// found only in decided games under the name stored on its first counted
// game; sorted with compareStandingRows.
Standings computeStandings(const std::vector<LeagueGame>& games,
                           const std::vector<std::pair<QString, QString>>& namesById);
// Points, then goal difference, then wins (each higher first), then names
// lower-cased ascending: negative when a stands before b.
int compareStandingRows(const StandingRow& a, const StandingRow& b);
// "+3", "0", "−3" (with the minus sign U+2212).
QString goalDifferenceText(int difference);

}  // namespace qv::leagues
