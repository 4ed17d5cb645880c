// The signed-in user's membership and the role tests built on it.
#include "features/teams/state/membership_providers.h"

#include <gtest/gtest.h>

#include "features/teams/state/teams_state_fixture.h"

namespace qv::teams {
namespace {

class MembershipProvidersTest : public testing::TeamsStateTest {
 protected:
  // manager, staff, able to invite, admin
  std::vector<bool> roleTests(const QString& teamId) {
    // Plain reads do not wait, so the result shows the tests as they stand at this moment.
    auto& container = harness.container();
    return {container.read(amManagerProvider(teamId)), container.read(amTeamStaffProvider(teamId)),
            container.read(amAbleToInviteProvider(teamId)), container.read(amAdminProvider(teamId))};
  }
};

TEST_F(MembershipProvidersTest, EachRolePassesItsTests) {
  const QString uid = signInWithTeams("ada");
  struct Case {
    const char* role;
    std::vector<bool> tests;
  };
  // "owner" is not one of the roles used elsewhere here; it passes no test, the same as "player".
  for (const Case& c : {Case{"admin", {true, true, true, true}}, Case{"coach", {true, true, true, false}},
                        Case{"captain", {false, true, true, false}}, Case{"player", {false, false, false, false}},
                        Case{"owner", {false, false, false, false}}}) {
    seed.member("t1", uid, c.role);
    // Listening to one test is enough to have the membership loaded; the other three are answered
    // from the same membership.
    const auto manager = keep(amManagerProvider("t1"));
    harness.settle();
    EXPECT_EQ(roleTests("t1"), c.tests) << c.role;
  }
}

TEST_F(MembershipProvidersTest, EveryTestIsFalseWhileTheMembershipLoads) {
  const QString uid = signInWithTeams("ada");
  seed.member("t1", uid, "admin");
  const auto admin = keep(amAdminProvider("t1"));
  // Nothing has settled yet, so even an admin passes no test, and the same listener turns true
  // afterwards.
  EXPECT_TRUE(harness.container().read(myMembershipOnTeamProvider("t1")).isLoading());
  EXPECT_EQ(roleTests("t1"), (std::vector<bool>{false, false, false, false}));
  harness.settle();
  EXPECT_TRUE(admin.read());
}

TEST_F(MembershipProvidersTest, SignedOutThereIsNoMembershipAndNoRole) {
  // Another user's admin document on the team must not count for a visitor.
  seed.member("t1", "someone", "admin");
  const auto membership = keep(myMembershipOnTeamProvider("t1"));
  EXPECT_EQ(roleTests("t1"), (std::vector<bool>{false, false, false, false}));
  harness.settle();
  // The outer value is present and the inner one empty: the membership has settled as none, which
  // differs from still loading.
  ASSERT_TRUE(membership.read().value());
  EXPECT_EQ(*membership.read().value(), std::nullopt);

  // The listener from the signed-out part is kept, which shows that the membership follows a later
  // sign-in without being asked for again.
  const QString uid = signInWithTeams("ada");
  seed.member("t1", uid, "coach");
  harness.settle();
  EXPECT_EQ((*membership.read().value())->role, TeamRole::coach);
  harness.signOut();
  // There is no settle after signing out: the role must be gone at once.
  EXPECT_EQ(roleTests("t1"), (std::vector<bool>{false, false, false, false}));
}

TEST_F(MembershipProvidersTest, AFailedMembershipReadsAsNoRole) {
  const QString uid = signInWithTeams("ada");
  // The document is written by hand without a role, which makes the membership fail rather than
  // read as none.
  seed.set("teams/t1/members/" + uid, {{"uid", uid}, {"joinedAt", testing::stamp(seed.now())}});
  const auto membership = keep(myMembershipOnTeamProvider("t1"));
  harness.settle();
  EXPECT_TRUE(membership.read().hasError());
  EXPECT_EQ(roleTests("t1"), (std::vector<bool>{false, false, false, false}));
}

TEST_F(MembershipProvidersTest, AnyonesMembershipByPair) {
  // Nobody signs in here, as the pair of team and uid is all this lookup needs.
  seed.member("t1", "u2", "captain");
  const auto other = keep(myMembershipProvider("t1", "u2"));
  harness.settle();
  EXPECT_EQ((*other.read().value())->role, TeamRole::captain);
}

}  // namespace
}  // namespace qv::teams
