/*
 * Checks that the turnover of a team is kept after the first read and computed again only when the
 * provider is invalidated.
 */
#include "features/teams/state/roster_turnover_provider.h"

#include <gtest/gtest.h>

#include "features/teams/state/teams_state_fixture.h"

namespace qv::teams {
namespace {

class RosterTurnoverProviderTest : public testing::TeamsStateTest {};

TEST_F(RosterTurnoverProviderTest, ReadsOnceWhileItLives) {
  seed.season("t1", "s1", 1, "Spring");
  seed.season("t1", "s2", 2, "Fall");
  seed.rosterEntry("t1", "s1", "u1", {{"displayName", "Ann"}});
  // Held for the whole test, so the provider is not released and created anew between the reads.
  const auto turnover = keep(rosterTurnoverProvider("t1"));
  const auto first = dataOf(rosterTurnoverProvider("t1"));
  ASSERT_TRUE(first);
  EXPECT_EQ(first->turnover.didNotReturn, QStringList{"Ann"});

  // Ann is now in both seasons, yet the next read must still equal the first.
  seed.rosterEntry("t1", "s2", "u1", {{"displayName", "Ann"}});
  EXPECT_EQ(dataOf(rosterTurnoverProvider("t1")), first);
  harness.container().invalidate(rosterTurnoverProvider("t1"));
  EXPECT_EQ(dataOf(rosterTurnoverProvider("t1"))->turnover.returning, QStringList{"Ann"});
  EXPECT_EQ(rosterTurnoverProvider("t1").toString(), QStringLiteral("rosterTurnoverProvider(t1)"));
}

}  // namespace
}  // namespace qv::teams
