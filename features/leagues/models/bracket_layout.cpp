/*
 * Builds a single-elimination bracket from seeded team ids and the scores of played games. Games
 * are first indexed by round and slot. The first round is then laid out in seed order, and each
 * later round takes its entrants from the matches before it until one match is left. Nothing is
 * stored between calls, so a changed score shows only after building again.
 */
#include "features/leagues/models/bracket_layout.h"

namespace qv::leagues {

std::vector<int> bracketSeedOrder(int size) {
  std::vector<int> order{1, 2};
  while (int(order.size()) < size) {
    // The two seeds of a pair add up to the new size plus one. From 1, 2 the sum is 5, giving 1,
    // 4, 2, 3; from there it is 9, giving 1, 8, 4, 5, 2, 7, 3, 6.
    const int next = 2 * int(order.size()) + 1;
    std::vector<int> doubled;
    doubled.reserve(order.size() * 2);
    for (const int seed : order) {
      doubled.push_back(seed);
      doubled.push_back(next - seed);
    }
    order = std::move(doubled);
  }
  return order;
}

int bracketSize(int seeds) {
  int size = 2;
  while (size < seeds) size *= 2;
  return size;
}

QString bracketMatchKey(int round, int slot) { return QString::number(round) + u':' + QString::number(slot); }

QHash<QString, BracketResult> bracketResultsByKey(const std::vector<LeagueGame>& games, const QString& bracketId) {
  QHash<QString, BracketResult> results;
  for (const LeagueGame& game : games) {
    // Games of other brackets are skipped, and so are games lacking a round or slot, which have no
    // place in the drawing.
    if (game.bracketId != bracketId || !game.bracketRound || !game.bracketSlot) continue;
    results.insert(bracketMatchKey(*game.bracketRound, *game.bracketSlot),
                   {.homeScore = game.homeScore, .awayScore = game.awayScore, .gameId = game.id});
  }
  return results;
}

std::optional<QString> matchWinner(const BracketMatch& match) {
  const BracketResult& result = match.result;
  if (!result.homeScore || !result.awayScore || *result.homeScore == *result.awayScore) return std::nullopt;
  return *result.homeScore > *result.awayScore ? match.topTeamId : match.bottomTeamId;
}

std::optional<QString> advancingEntrant(const BracketMatch& match) {
  // Only in round 0 does an empty bottom mean a bye. Later it means that the feeding match is
  // undecided, so the top team must wait.
  if (match.round == 0 && match.topTeamId && !match.bottomTeamId) return match.topTeamId;
  return matchWinner(match);
}

BracketLayout buildBracketLayout(const QStringList& seedTeamIds, const QHash<QString, BracketResult>& results) {
  const int seeds = int(seedTeamIds.size());
  if (seeds < 2) return {};
  const std::vector<int> order = bracketSeedOrder(bracketSize(seeds));
  // Seeds count from 1 and the list from 0. Numbers beyond the teams given stay empty: with three
  // teams in a bracket of four, seed 4 has none.
  const auto teamOf = [&](int seed) { return seed <= seeds ? std::optional(seedTeamIds.at(seed - 1)) : std::nullopt; };
  BracketLayout rounds(1);
  for (int slot = 0; slot < int(order.size()) / 2; ++slot) {
    const int top = order[2 * slot];
    const int bottom = order[2 * slot + 1];
    rounds[0].push_back({.round = 0,
                         .slot = slot,
                         .topTeamId = teamOf(top),
                         .bottomTeamId = teamOf(bottom),
                         .topSeed = top <= seeds ? std::optional(top) : std::nullopt,
                         .bottomSeed = bottom <= seeds ? std::optional(bottom) : std::nullopt,
                         .result = results.value(bracketMatchKey(0, slot))});
  }
  // Each pass halves the number of matches, 4 to 2 to 1, and stops after the final.
  while (rounds.back().size() >= 2) {
    // This refers into `rounds`, and push_back may move its elements, so the next round is
    // completed separately and appended only when the reference is no longer used.
    const std::vector<BracketMatch>& previous = rounds.back();
    const int round = int(rounds.size());
    std::vector<BracketMatch> next;
    for (int slot = 0; slot < int(previous.size()) / 2; ++slot) {
      next.push_back({.round = round,
                      .slot = slot,
                      .topTeamId = advancingEntrant(previous[2 * slot]),
                      .bottomTeamId = advancingEntrant(previous[2 * slot + 1]),
                      .result = results.value(bracketMatchKey(round, slot))});
    }
    rounds.push_back(std::move(next));
  }
  return rounds;
}

}  // namespace qv::leagues
