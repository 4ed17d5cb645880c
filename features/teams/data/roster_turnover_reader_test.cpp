/*
 * Runs the turnover reader against seeded seasons and rosters of one team, through the test
 * harness.
 */
#include "features/teams/data/roster_turnover_reader.h"

#include <gtest/gtest.h>

#include "features/teams/data/teams_fixture.h"

namespace qv::teams {
namespace {

class RosterTurnoverReaderTest : public ::testing::Test {
 protected:
  std::optional<SeasonTurnover> read() { return harness.await(readRosterTurnover(&harness.trusted(), "t1")); }

  platform::testing::FeatureHarness harness;
  testing::TeamSeeds seed{harness};
};

// Checks both sides of the limit: no season at all, then a single season that does have a roster.
TEST_F(RosterTurnoverReaderTest, FewerThanTwoSeasonsGiveNothing) {
  EXPECT_EQ(read(), std::nullopt);
  seed.season("t1", "s1", 1);
  seed.rosterEntry("t1", "s1", "u1", {{"displayName", "Ann"}});
  EXPECT_EQ(read(), std::nullopt);
}

TEST_F(RosterTurnoverReaderTest, ComparesTheTwoNewestSeasons) {
  seed.season("t1", "oldest", 1, "Spring");
  seed.season("t1", "older", 2, "Summer");
  seed.season("t1", "newer", 3, "Fall");
  // Zed stands in the third newest season, so the exact lists below would show it if the limit of
  // two failed.
  seed.rosterEntry("t1", "oldest", "u9", {{"displayName", "Zed"}});
  seed.rosterEntry("t1", "older", "u1", {{"displayName", "Ann"}});
  seed.rosterEntry("t1", "older", "u2", {{"displayName", "Bo"}});
  // An inactive entry still counts as returning, under its newer name.
  seed.rosterEntry("t1", "newer", "u1", {{"displayName", "Annie"}, {"active", false}});
  // Without a displayName the entry is listed as "A player".
  seed.rosterEntry("t1", "newer", "u3");
  const auto turnover = read();
  ASSERT_TRUE(turnover);
  EXPECT_EQ(turnover->newerSeasonName, QStringLiteral("Fall"));
  EXPECT_EQ(turnover->olderSeasonName, QStringLiteral("Summer"));
  EXPECT_EQ(turnover->turnover.newThisSeason, QStringList{"A player"});
  EXPECT_EQ(turnover->turnover.didNotReturn, QStringList{"Bo"});
  EXPECT_EQ(turnover->turnover.returning, QStringList{"Annie"});
}

}  // namespace
}  // namespace qv::teams
