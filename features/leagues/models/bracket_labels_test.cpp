// What a bracket's drawing says where teams stand and where they have not
// arrived yet, and what the seeding asks.
#include "features/leagues/models/bracket_labels.h"

#include <gtest/gtest.h>

namespace qv::leagues {
namespace {

BracketResult playedResult(int home, int away) { return {.homeScore = home, .awayScore = away, .gameId = "g"}; }

// Every position of every round, top then bottom, round by round.
std::vector<QStringList> labelsOf(const BracketLayout& layout, const QHash<QString, QString>& names) {
  std::vector<QStringList> rounds;
  for (const std::vector<BracketMatch>& round : layout) {
    QStringList labels;
    for (const BracketMatch& match : round) {
      // Each match adds two labels, so slot n of a round is found at positions 2n and 2n + 1 of
      // its list.
      labels << bracketEntrantLabel(match, true, int(layout.size()), names)
             << bracketEntrantLabel(match, false, int(layout.size()), names);
    }
    rounds.push_back(labels);
  }
  return rounds;
}

Standings standingRows(int count) {
  Standings standings;
  for (int i = 1; i <= count; ++i)
    standings.push_back({.teamId = QStringLiteral("t%1").arg(i), .name = QStringLiteral("Team %1").arg(i)});
  return standings;
}

TEST(BracketLabels, RoundsAreNamedByHowManyAreLeft) {
  // The name depends on the rounds left and not on the round number: round 0 is the final of one
  // round but the quarterfinals of three.
  EXPECT_EQ(bracketRoundName(0, 1), "FINAL");
  EXPECT_EQ(bracketRoundName(0, 3), "QUARTERFINALS");
  EXPECT_EQ(bracketRoundName(1, 3), "SEMIFINALS");
  EXPECT_EQ(bracketRoundName(0, 4), "ROUND 1");
  EXPECT_EQ(bracketRoundName(1, 4), "QUARTERFINALS");
  QStringList sixteenSeeds;
  for (const StandingRow& row : standingRows(16)) sixteenSeeds << row.teamId;
  const BracketLayout sixteen = buildBracketLayout(sixteenSeeds, {});
  ASSERT_EQ(sixteen.size(), 4u);
  // The bottom of slot 3 is fed by match 2 * 3 + 2 = 8 of the first round, so "R18" reads as round
  // 1, match 8.
  EXPECT_EQ(bracketSlotPlaceholder(sixteen[1][3], false, 4), "Winner R18");
}

TEST(BracketLabels, ThreeSeedsShowTheByeAndWaitForTheSecondSemifinal) {
  // The blank name of c shows as "-", which differs from "Team" for an id without any name.
  const QHash<QString, QString> names{{"a", "North Harbour Otters"}, {"b", "Hawks"}, {"c", "  "}};
  const BracketLayout layout = buildBracketLayout({"a", "b", "c"}, {});
  // Three teams fill a bracket of four, paired 1 with 4 and 2 with 3. Seed 4 does not exist, so a
  // has a bye and already stands in the final, while b against c is the second semifinal.
  EXPECT_EQ(labelsOf(layout, names),
            (std::vector<QStringList>{{"1 · Otters", "Bye", "2 · Hawks", "3 · -"}, {"Otters", "Winner SF2"}}));
  // Key "0:1" is that second semifinal. The home score belongs to the top position, so 1 to 0
  // sends b on.
  const BracketLayout decided = buildBracketLayout({"a", "b", "c"}, {{"0:1", playedResult(1, 0)}});
  EXPECT_EQ(labelsOf(decided, names)[1], (QStringList{"Otters", "Hawks"}));
}

TEST(BracketLabels, EightSeedsShowEachPlaceholderUntilItsFeederIsDecided) {
  const QStringList seeds{"s1", "s2", "s3", "s4", "s5", "s6", "s7", "s8"};
  QHash<QString, QString> names;
  for (const QString& seed : seeds) names.insert(seed, seed.toUpper());
  // Without a name in the map, s8 must still be drawn, as "8 · Team".
  names.remove("s8");
  // Only the first quarterfinal is decided, so one name moves on to the semifinals and the other
  // three positions keep their placeholders.
  const BracketLayout layout = buildBracketLayout(seeds, {{"0:0", playedResult(3, 1)}});
  const std::vector<QStringList> labels = labelsOf(layout, names);
  EXPECT_EQ(labels[0], (QStringList{"1 · S1", "8 · Team", "4 · S4", "5 · S5", "2 · S2", "7 · S7", "3 · S3", "6 · S6"}));
  EXPECT_EQ(labels[1], (QStringList{"S1", "Winner QF2", "Winner QF3", "Winner QF4"}));
  EXPECT_EQ(labels[2], (QStringList{"Winner SF1", "Winner SF2"}));
  // The placeholder looks at the round alone and answers "TBD" even though teams stand in this
  // match. bracketEntrantLabel asks for it only when no team does.
  EXPECT_EQ(bracketSlotPlaceholder(layout[0][1], true, 3), "TBD");
}

TEST(BracketLabels, SeedingTakesTheTopEightAndNamesThreeOfThem) {
  // Eleven rows are cut to eight, and the title counts the rows that remain.
  const Standings eleven = playoffSeeds(standingRows(11));
  ASSERT_EQ(eleven.size(), 8u);
  EXPECT_EQ(eleven.back().teamId, "t8");
  EXPECT_EQ(seedPlayoffsTitle(eleven), "Seed a 8-team bracket?");
  EXPECT_EQ(seedPlayoffsBody(eleven),
            "Seeded from the standings as they stand now: Team 1, Team 2, Team 3, …. Only an "
            "org admin can advance a winner.");
  // With exactly three seeds all are named, so no ellipsis may follow.
  const Standings three = playoffSeeds(standingRows(3));
  EXPECT_EQ(seedPlayoffsTitle(three), "Seed a 3-team bracket?");
  EXPECT_EQ(
      seedPlayoffsBody(three),
      "Seeded from the standings as they stand now: Team 1, Team 2, Team 3. Only an org admin can advance a winner.");
}

}  // namespace
}  // namespace qv::leagues
