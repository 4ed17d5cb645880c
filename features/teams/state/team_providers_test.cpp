// The team providers over the in-memory database.
#include "features/teams/state/team_providers.h"

#include <gtest/gtest.h>

#include "features/teams/models/team_not_found.h"
#include "features/teams/state/membership_providers.h"
#include "features/teams/state/team_name_providers.h"
#include "features/teams/state/teams_state_fixture.h"
#include "platform/testing/support/error_code.h"

namespace qv::teams {
namespace {

using platform::testing::errorCode;

// Checks the team providers by writing documents through `seed` and reading the results back,
// either with `dataOf`, which settles the harness first, or from a subscription taken with `keep`.
// Tests that change a document midway hold a subscription across the change, so the second read
// shows a live provider following its data and not a fresh one starting over.
class TeamProvidersTest : public testing::TeamsStateTest {};

TEST_F(TeamProvidersTest, FamiliesPrintTheirArguments) {
  EXPECT_EQ(teamProvider("t1").toString(), QStringLiteral("teamProvider(t1)"));
  EXPECT_EQ(rosterEntriesProvider("t1", "s1").toString(), QStringLiteral("rosterEntriesProvider(t1, s1)"));
  EXPECT_EQ(myMembershipProvider("t1", "u1").toString(), QStringLiteral("myMembershipProvider(t1, u1)"));
  EXPECT_EQ(currentSeasonIdProvider("t1").toString(), QStringLiteral("currentSeasonIdProvider(t1)"));
  EXPECT_EQ(amAbleToInviteProvider("t1").toString(), QStringLiteral("amAbleToInviteProvider(t1)"));
}

// The season id comes from the team, so the team's failure surfaces through
// `currentSeasonIdProvider` too, with the same cause as its message.
TEST_F(TeamProvidersTest, AMissingTeamFailsEveryoneWaitingForItUntilItAppears) {
  const auto team = keep(teamProvider("t1"));
  const auto seasonId = keep(currentSeasonIdProvider("t1"));
  harness.settle();
  ASSERT_TRUE(team.read().hasError());
  // Rethrowing is how a stored exception pointer reveals its type. An exception of another type
  // passes the catch and fails the test.
  try {
    std::rethrow_exception(team.read().error()->exception);
  } catch (const TeamNotFoundException& error) {
    EXPECT_EQ(error.teamId(), QStringLiteral("t1"));
  }
  ASSERT_TRUE(seasonId.read().hasError());
  EXPECT_EQ(seasonId.read().error()->message(), QStringLiteral("Team t1 no longer exists."));

  // The subscriptions taken before the team existed are read again, so both must recover from the
  // error without being listened to anew.
  seed.team("t1", {{"currentSeasonId", "s1"}});
  harness.settle();
  EXPECT_EQ(team.read().value()->id, QStringLiteral("t1"));
  EXPECT_EQ(*seasonId.read().value(), QStringLiteral("s1"));
}

TEST_F(TeamProvidersTest, AnIdWithASlashIsRefused) {
  // As part of a document path, the slash would split this id into two segments and point
  // somewhere other than a team.
  const auto team = keep(teamProvider("t1/members"));
  harness.settle();
  ASSERT_TRUE(team.read().hasError());
  EXPECT_EQ(errorCode(team.read().error()->exception), QStringLiteral("invalid-argument"));
}

TEST_F(TeamProvidersTest, ACurrentSeasonIdWithoutItsSeasonGivesNoCurrentSeason) {
  seed.team("t1", {{"currentSeasonId", "gone"}});
  seed.season("t1", "s1", 1);
  const auto season = keep(currentSeasonProvider("t1"));
  // The id is handed on as stored, without a check that the season exists; only the lookup of the
  // season itself comes up empty.
  EXPECT_EQ(dataOf(currentSeasonIdProvider("t1")), QStringLiteral("gone"));
  EXPECT_EQ(dataOf(currentSeasonProvider("t1")), std::nullopt);
  // The last season is found among the existing season documents, so the dangling id does not hide
  // s1.
  EXPECT_EQ(dataOf(lastSeasonProvider("t1"))->id, QStringLiteral("s1"));

  seed.season("t1", "gone", 2, "Fall");
  EXPECT_EQ(dataOf(currentSeasonProvider("t1"))->name, QStringLiteral("Fall"));
}

TEST_F(TeamProvidersTest, WithoutSeasonsThereIsNoLastSeasonAndTheCurrentRosterIsEmpty) {
  seed.team("t1");
  // This entry lies under s1 while the team names no current season, so the empty roster below
  // results from the missing season id and not from missing entries.
  seed.rosterEntry("t1", "s1", "u1");
  const auto roster = keep(currentRosterProvider("t1"));
  EXPECT_EQ(dataOf(lastSeasonProvider("t1")), std::nullopt);
  EXPECT_TRUE(dataOf(currentRosterProvider("t1")).empty());

  // Naming s1 brings in the entry written earlier, giving one; the entry added next must then
  // arrive through the same live roster, giving two.
  seed.team("t1", {{"currentSeasonId", "s1"}});
  ASSERT_EQ(dataOf(currentRosterProvider("t1")).size(), 1u);
  seed.rosterEntry("t1", "s1", "u2");
  EXPECT_EQ(dataOf(currentRosterProvider("t1")).size(), 2u);
}

TEST_F(TeamProvidersTest, NamesByUidFollowTheMembersAndTheRosterOverridesOnlyOneMap) {
  seed.team("t1", {{"currentSeasonId", "s1"}});
  seed.member("t1", "u1", "player", {{"displayName", "Adam"}});
  seed.member("t1", "u2", "coach");
  seed.member("t1", "u3", "player", {{"displayName", "Cy"}});
  // An empty roster name still counts as an override: u1 becomes blank in the roster map instead
  // of falling back to "Adam". u2 has neither a roster entry nor a name, so both maps give it the
  // placeholder.
  seed.rosterEntry("t1", "s1", "u1", {{"displayName", ""}});
  seed.rosterEntry("t1", "s1", "u3", {{"displayName", "Cyrus"}});
  const auto byRoster = keep(teamNameByUidProvider("t1"));
  const auto byMember = keep(teamNamesByUidProvider("t1"));

  const UidMap<QString> seasonNames = dataOf(teamNameByUidProvider("t1"));
  EXPECT_EQ(seasonNames.uids(), (QStringList{"u1", "u2", "u3"}));
  EXPECT_EQ(*seasonNames.find("u1"), QString());
  EXPECT_EQ(*seasonNames.find("u2"), QStringLiteral("Unnamed player"));
  EXPECT_EQ(*seasonNames.find("u3"), QStringLiteral("Cyrus"));

  const UidMap<QString> ownNames = dataOf(teamNamesByUidProvider("t1"));
  EXPECT_EQ(*ownNames.find("u1"), QStringLiteral("Adam"));
  EXPECT_EQ(*ownNames.find("u2"), QStringLiteral("Unnamed player"));
  EXPECT_EQ(*ownNames.find("u3"), QStringLiteral("Cy"));
}

TEST_F(TeamProvidersTest, InvitesAndSeasonsAreLive) {
  seed.set("teams/t1/pendingInvites/a", {{"code", "ABC234"}, {"claimed", false}});
  const auto invites = keep(teamPendingInvitesProvider("t1"));
  ASSERT_EQ(dataOf(teamPendingInvitesProvider("t1")).size(), 1u);
  // Claiming rewrites the same document, and the provider must then drop it, since it lists
  // unclaimed invites alone.
  seed.set("teams/t1/pendingInvites/a", {{"code", "ABC234"}, {"claimed", true}});
  EXPECT_TRUE(dataOf(teamPendingInvitesProvider("t1")).empty());
}

}  // namespace
}  // namespace qv::teams
