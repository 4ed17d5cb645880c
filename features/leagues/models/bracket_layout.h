#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "features/leagues/models/league_game.h"

namespace qv::leagues {

// The seed numbers of a bracket of `size` (a power of two, at least 2) from
// the top, paired off two by two: 1 meets `size`, and the best seeds can
// only meet late. 4 gives 1, 4, 2, 3; 8 gives 1, 8, 4, 5, 2, 7, 3, 6.
std::vector<int> bracketSeedOrder(int size);
// The smallest power of two not below `seeds` (at least 2).
int bracketSize(int seeds);

// The score of the game played for a match, and the game.
struct BracketResult {
  std::optional<int> homeScore;
  std::optional<int> awayScore;
  std::optional<QString> gameId;
};

// "round:slot" -> the result of the match's game; a later game of the list
// under the same key replaces an earlier one.
QHash<QString, BracketResult> bracketResultsByKey(const std::vector<LeagueGame>& games, const QString& bracketId);
QString bracketMatchKey(int round, int slot);

// A match of the drawing: the top position plays at home. Seeds only in the
// first round, and only where a team stands.
struct BracketMatch {
  int round = 0;
  int slot = 0;
  std::optional<QString> topTeamId;
  std::optional<QString> bottomTeamId;
  std::optional<int> topSeed;
  std::optional<int> bottomSeed;
  BracketResult result;
};

// The rounds, first round first, each from the top; no rounds below 2 seeds.
using BracketLayout = std::vector<std::vector<BracketMatch>>;

// Single elimination from `seedTeamIds` (seed 1 first), byes for the seeds
// a full bracket would have, later entrants from the results.
BracketLayout buildBracketLayout(const QStringList& seedTeamIds, const QHash<QString, BracketResult>& results);
// Nobody until both scores are in and differ.
std::optional<QString> matchWinner(const BracketMatch& match);
// A first-round bye sends its team on at once; any other match its winner.
std::optional<QString> advancingEntrant(const BracketMatch& match);

}  // namespace qv::leagues
