// Seeding a single-elimination bracket and drawing it from its results.
#include "features/leagues/models/bracket_layout.h"

#include <gtest/gtest.h>

namespace qv::leagues {
namespace {

// Wrapped in an optional so it compares directly with a match's team id; an empty side then never
// equals it.
std::optional<QString> team(const char* id) { return QString::fromLatin1(id); }

BracketResult scored(int home, int away) { return {.homeScore = home, .awayScore = away, .gameId = "g"}; }

// Neighbours in the order are the first-round pairs. For 8 they are 1-8, 4-5, 2-7 and 3-6, each
// adding up to 9, and seeds 1 and 2 sit in different halves so they can meet only in the final.
TEST(BracketLayout, SeedsMeetTheWeakestFirstAndTheBestLast) {
  EXPECT_EQ(bracketSeedOrder(2), (std::vector<int>{1, 2}));
  EXPECT_EQ(bracketSeedOrder(4), (std::vector<int>{1, 4, 2, 3}));
  EXPECT_EQ(bracketSeedOrder(8), (std::vector<int>{1, 8, 4, 5, 2, 7, 3, 6}));
  // The size is the seed count rounded up to a power of two: 5 seeds need 8 places, 9 need 16.
  for (const auto& [seeds, size] : std::vector<std::pair<int, int>>{{2, 2}, {3, 4}, {4, 4}, {5, 8}, {8, 8}, {9, 16}})
    EXPECT_EQ(bracketSize(seeds), size) << seeds;
}

TEST(BracketLayout, ThreeSeedsGiveTheTopSeedAByeStraightIntoTheFinal) {
  const BracketLayout layout = buildBracketLayout({"a", "b", "c"}, {});
  ASSERT_EQ(layout.size(), 2u);
  ASSERT_EQ(layout[0].size(), 2u);
  // Three seeds take a bracket of four in the order 1, 4, 2, 3, so slot 0 pairs seed 1 with a seed
  // 4 that does not exist.
  const BracketMatch& bye = layout[0][0];
  EXPECT_EQ(bye.topTeamId, team("a"));
  EXPECT_EQ(bye.topSeed, 1);
  EXPECT_FALSE(bye.bottomTeamId);
  EXPECT_FALSE(bye.bottomSeed);
  EXPECT_EQ(layout[0][1].topSeed, 2);
  EXPECT_EQ(layout[0][1].bottomTeamId, team("c"));
  ASSERT_EQ(layout[1].size(), 1u);
  EXPECT_EQ(layout[1][0].topTeamId, team("a"));
  EXPECT_FALSE(layout[1][0].bottomTeamId) << "until 2 against 3 is decided";
  // The team moves on, but its seed number is set only in the first round.
  EXPECT_FALSE(layout[1][0].topSeed);

  // The key is round and slot, both counted from 0. Home 0, away 4 makes the bottom team, c, the
  // winner.
  const BracketLayout decided = buildBracketLayout({"a", "b", "c"}, {{"0:1", scored(0, 4)}});
  EXPECT_EQ(decided[1][0].bottomTeamId, team("c"));
}

TEST(BracketLayout, EightSeedsAdvanceWinnersOnlyFromDecidedMatches) {
  const QStringList seeds{"s1", "s2", "s3", "s4", "s5", "s6", "s7", "s8"};
  const BracketLayout open = buildBracketLayout(seeds, {});
  ASSERT_EQ(open.size(), 3u);
  const std::vector<std::pair<const char*, const char*>> pairs{{"s1", "s8"}, {"s4", "s5"}, {"s2", "s7"}, {"s3", "s6"}};
  for (int slot = 0; slot < 4; ++slot) {
    EXPECT_EQ(open[0][slot].topTeamId, team(pairs[slot].first)) << slot;
    EXPECT_EQ(open[0][slot].bottomTeamId, team(pairs[slot].second)) << slot;
  }
  // A full bracket has no byes, so without results the semifinals stay empty on both sides.
  for (const BracketMatch& semifinal : open[1]) EXPECT_FALSE(semifinal.topTeamId || semifinal.bottomTeamId);

  // Slots 0 and 1 feed semifinal 0, slots 2 and 3 feed semifinal 1; the even slot fills the top
  // and the odd one the bottom. Slot 3 has no result here.
  const BracketLayout played =
      buildBracketLayout(seeds, {{"0:0", scored(2, 1)}, {"0:1", scored(3, 3)}, {"0:2", scored(0, 4)}});
  EXPECT_EQ(played[1][0].topTeamId, team("s1")) << "home 2, away 1 sends the top on";
  EXPECT_FALSE(played[1][0].bottomTeamId) << "a tie sends nobody on";
  EXPECT_EQ(played[1][1].topTeamId, team("s7")) << "home 0, away 4 sends the bottom on";
  EXPECT_FALSE(played[2][0].topTeamId);
}

TEST(BracketLayout, ResultsComeFromTheBracketsGamesTheLaterOneWinning) {
  const auto game = [](const char* id, const char* bracket, std::optional<int> round, std::optional<int> slot,
                       int home) {
    return LeagueGame{.id = QString::fromLatin1(id),
                      .homeScore = home,
                      .awayScore = 0,
                      .bracketId = QString::fromLatin1(bracket),
                      .bracketRound = round,
                      .bracketSlot = slot};
  };
  // g2 belongs to another bracket and g3 has no slot, so both drop out. g1 and g4 share the key
  // 0:1, and g4, later in the list, replaces g1.
  const QHash<QString, BracketResult> results =
      bracketResultsByKey({game("g1", "b1", 0, 1, 1), game("g2", "b2", 0, 0, 1), game("g3", "b1", 0, std::nullopt, 1),
                           game("g4", "b1", 0, 1, 5)},
                          QStringLiteral("b1"));
  ASSERT_EQ(results.size(), 1);
  EXPECT_EQ(results.value("0:1").gameId, team("g4"));
  EXPECT_EQ(results.value("0:1").homeScore, 5);
}

TEST(BracketLayout, FewerThanTwoSeedsDrawNothing) {
  EXPECT_TRUE(buildBracketLayout({}, {}).empty());
  EXPECT_TRUE(buildBracketLayout({"a"}, {}).empty());
  // Two seeds are the smallest drawing: one round whose only match is the final.
  const BracketLayout two = buildBracketLayout({"a", "b"}, {});
  ASSERT_EQ(two.size(), 1u);
  EXPECT_EQ(two[0][0].bottomTeamId, team("b"));
}

}  // namespace
}  // namespace qv::leagues
