/*
 * Checks the position lists by their content, by which sports share one, and by which have none.
 * Together the tests pin exact spelling, order and case, so renaming or moving a position can fail
 * here.
 */
#include "features/teams/models/positions.h"

#include <gtest/gtest.h>

namespace qv::teams {
namespace {

TEST(PositionsTest, SportsSharingAListGetTheSameOne) {
  EXPECT_EQ(positionsForSport(TeamSport::soccer), (QStringList{"Goalkeeper", "Defender", "Midfielder", "Forward"}));
  EXPECT_EQ(positionsForSport(TeamSport::fieldHockey), positionsForSport(TeamSport::soccer));
  EXPECT_EQ(positionsForSport(TeamSport::baseball).size(), 9);
  EXPECT_EQ(positionsForSport(TeamSport::softball), positionsForSport(TeamSport::baseball));
  EXPECT_EQ(positionsForSport(TeamSport::kickball), positionsForSport(TeamSport::baseball));
}

// Both lists open with Goalie and Defense and then part: hockey goes on with its wings, lacrosse
// with Midfield and Attack.
TEST(PositionsTest, HockeyAndLacrosseShareOnlyTheirStart) {
  const QStringList& hockey = positionsForSport(TeamSport::hockey);
  const QStringList& lacrosse = positionsForSport(TeamSport::lacrosse);
  EXPECT_EQ(hockey.mid(0, 2), lacrosse.mid(0, 2));
  EXPECT_EQ(hockey.mid(0, 2), (QStringList{"Goalie", "Defense"}));
  EXPECT_NE(hockey.mid(2), lacrosse.mid(2));
  for (TeamSport sport : {TeamSport::basketball, TeamSport::hockey, TeamSport::flagFootball, TeamSport::rugby}) {
    EXPECT_TRUE(positionsForSport(sport).contains(QStringLiteral("Center")));
  }
  EXPECT_TRUE(positionsForSport(TeamSport::football).contains(QStringLiteral("Safety")));
  // The list holds "Center", so the lower-case spelling must not match.
  EXPECT_FALSE(positionsForSport(TeamSport::basketball).contains(QStringLiteral("center")));
}

TEST(PositionsTest, FreeTextAndPositionlessSportsHaveNoList) {
  for (TeamSport sport : {TeamSport::pickleball, TeamSport::tennis, TeamSport::other}) {
    EXPECT_TRUE(positionsForSport(sport).isEmpty());
  }
  // Walks the whole enumeration, so a sport added without a list fails here until it gets one or
  // joins the exceptions.
  for (TeamSport sport : core::enumValues<TeamSport>()) {
    if (sport == TeamSport::pickleball || sport == TeamSport::tennis || sport == TeamSport::other) continue;
    EXPECT_FALSE(positionsForSport(sport).isEmpty()) << core::enumName(sport).toStdString();
  }
}

}  // namespace
}  // namespace qv::teams
