/*
 * Checks how two rosters divide into new, departed and returning players. The tests build
 * uid-to-name maps with rosterNamesByUid, then either hand them to computeRosterTurnover, newer
 * roster first, or look at a map directly.
 */
#include "features/teams/models/roster_turnover.h"

#include <gtest/gtest.h>

namespace qv::teams {
namespace {

RosterEntry entry(const QString& uid, std::optional<QString> name, bool active = true) {
  return RosterEntry{.uid = uid, .displayName = std::move(name), .active = active};
}

TEST(RosterTurnoverTest, SplitsNewLeftAndReturningNamedAsOnTheNewerRoster) {
  const auto newer = rosterNamesByUid(
      {entry("u1", "Ann Lee"), entry("u2", "carl"), entry("u4", std::nullopt), entry("u5", "Dee", /*active=*/false)});
  const auto older = rosterNamesByUid({entry("u1", "Ann"), entry("u3", "bea"), entry("u5", "Dee")});
  const RosterTurnover turnover = computeRosterTurnover(newer, older);
  // u4 has no display name, so it is listed as "A player", which sorts ahead of "carl".
  EXPECT_EQ(turnover.newThisSeason, (QStringList{"A player", "carl"}));
  EXPECT_EQ(turnover.didNotReturn, QStringList{"bea"});
  // u1 shows the newer name, Ann Lee rather than Ann, and u5 still returns although it is inactive
  // on the newer roster.
  EXPECT_EQ(turnover.returning, (QStringList{"Ann Lee", "Dee"}));
}

TEST(RosterTurnoverTest, IdenticalRostersAllReturnAndNamesSortIgnoringCase) {
  const auto roster = rosterNamesByUid({entry("u1", "bea"), entry("u2", "Al"), entry("u3", "carl")});
  const RosterTurnover turnover = computeRosterTurnover(roster, roster);
  EXPECT_TRUE(turnover.newThisSeason.isEmpty());
  EXPECT_TRUE(turnover.didNotReturn.isEmpty());
  EXPECT_EQ(turnover.returning, (QStringList{"Al", "bea", "carl"}));
}

TEST(RosterTurnoverTest, ALaterEntryOfOneUidReplacesItsNameAndEmptyNamesStay) {
  const auto names = rosterNamesByUid({entry("u1", "Ann"), entry("u2", ""), entry("u1", "Annie")});
  // u1 keeps its first place even though the name it ends with came third.
  EXPECT_EQ(names.uids(), (QStringList{"u1", "u2"}));
  EXPECT_EQ(*names.find("u1"), QStringLiteral("Annie"));
  EXPECT_EQ(*names.find("u2"), QString());
}

}  // namespace
}  // namespace qv::teams
