// removeMember, promoteToManager and leaveTeam end to end through the
// functions client.
#include "backend/core/send_limits.h"
#include "backend/teams/teams_server_fixture.h"

namespace qv::backend::teams {
namespace {

// Starts each test with team t1: ada and dee are admins, bob is a coach and cy a player with a
// roster entry. ada is the signed-in caller until a test signs in someone else.
class MemberCallablesTest : public TeamsServerTest {
 protected:
  MemberCallablesTest() {
    seedTeam("t1", {{ada, "admin"}, {bob, "coach"}, {cy, "player"}});
    seed("teams/t1/members/dee", {{"uid", "dee"}, {"role", "admin"}, {"joinedAt", docdb::Timestamp{1000, 0}}});
    seed("teams/t1/seasons/s1/rosterEntries/" + cy, {{"uid", cy}, {"position", "Goalkeeper"}, {"active", true}});
  }
  // Builds the request data for a target on t1. Without a role the key is left out, as
  // removeMember takes none.
  QVariantMap on(const QString& uid, const char* role = nullptr) {
    QVariantMap data{{"teamId", "t1"}, {"uid", uid}};
    if (role) data.insert("role", role);
    return data;
  }
  // The entry must exist, since the result of stored() is dereferenced directly; the constructor
  // seeds one for cy.
  bool rosterActive(const QString& uid) {
    return stored("teams/t1/seasons/s1/rosterEntries/" + uid)->at("active").toBool();
  }
};

TEST_F(MemberCallablesTest, RemovingAMemberTakesThemOffTheTeamAndMarksTheirEntryInactive) {
  harness.signIn("bob");
  EXPECT_EQ(callCode("removeMember", on(cy)), "ok");
  EXPECT_FALSE(stored("teams/t1/members/" + cy));
  EXPECT_EQ(teamIdsOf(cy), docdb::Array{});
  EXPECT_FALSE(rosterActive(cy));
  EXPECT_EQ(field("teams/t1/seasons/s1/rosterEntries/" + cy, "position"), "Goalkeeper")
      << "the season keeps its history";
  // bob is still a coach, so the second try gets past the caller's check and fails on the missing
  // target.
  EXPECT_EQ(callCode("removeMember", on(cy)), "not-found");
}

TEST_F(MemberCallablesTest, OnlyAManagerOfTheMembersRoleRemovesThem) {
  harness.signIn("bob");
  EXPECT_EQ(callCode("removeMember", on(ada)), "permission-denied") << "a coach over an admin";
  EXPECT_EQ(callCode("removeMember", on(bob)), "permission-denied") << "oneself: leaveTeam";
  harness.signIn("cy");
  EXPECT_EQ(callCode("removeMember", on(bob)), "permission-denied");
  // eve is not on the team, so she fails as a caller before cy is looked up.
  harness.signIn("eve");
  EXPECT_EQ(callCode("removeMember", on(cy)), "permission-denied");
  // The slash makes this no single document id, so the argument is refused before eve's missing
  // membership matters.
  EXPECT_EQ(callCode("removeMember", {{"teamId", "t1/members"}, {"uid", cy}}), "invalid-argument");
  EXPECT_TRUE(stored("teams/t1/members/" + ada));
  EXPECT_TRUE(stored("teams/t1/members/" + cy));
}

TEST_F(MemberCallablesTest, PromotionsStayUnderTheCallersCeiling) {
  struct Case {
    const char* as;
    QString target;
    const char* role;
    const char* code;
  };
  // In the order they run: later cases see the earlier promotions.
  const std::vector<Case> cases{
      {"ada", cy, "captain", "invalid-argument"},  // not a manager role
      {"ada", ada, "coach", "permission-denied"},  // never one's own role
      {"ada", "nobody", "coach", "not-found"},
      {"cy", cy, "coach", "permission-denied"},      // a player promotes nobody
      {"bob", cy, "admin", "permission-denied"},     // a coach makes no admin
      {"bob", "dee", "coach", "permission-denied"},  // nor touches an admin
      {"bob", cy, "coach", "ok"},
      {"ada", bob, "admin", "ok"},
  };
  QString signedIn = "ada";
  for (const Case& c : cases) {
    // Signs in only when the caller changes; the assignment inside the call remembers the new one
    // for the next case.
    if (signedIn != c.as) harness.signIn(signedIn = c.as);
    EXPECT_EQ(callCode("promoteToManager", on(c.target, c.role)), QString::fromLatin1(c.code)) << c.as << " " << c.role;
  }
  // bob raised cy from player to coach, and ada then raised bob from coach to admin. dee is still
  // an admin because bob's attempt was refused.
  EXPECT_EQ(field("teams/t1/members/" + cy, "role"), "coach");
  EXPECT_EQ(field("teams/t1/members/" + bob, "role"), "admin");
  EXPECT_EQ(field("teams/t1/members/dee", "role"), "admin");
}

TEST_F(MemberCallablesTest, TheOnlyAdminCannotLeaveButAnyoneElseCan) {
  // Without dee, ada is the only admin left, so the count in leaveTeam is 1.
  harness.await(harness.trusted().doc("teams/t1/members/dee").deleteDocument());
  const platform::functions::FunctionsException refused = callFailure("leaveTeam", {{"teamId", "t1"}});
  EXPECT_EQ(refused.code(), "failed-precondition");
  EXPECT_EQ(refused.message(), "You're the only admin. Make someone else an admin first, or delete the team instead.");
  EXPECT_TRUE(stored("teams/t1/members/" + ada));

  // cy is a player, so the admin count does not apply.
  harness.signIn("cy");
  EXPECT_EQ(callCode("leaveTeam", {{"teamId", "t1"}}), "ok");
  EXPECT_FALSE(stored("teams/t1/members/" + cy));
  EXPECT_EQ(teamIdsOf(cy), docdb::Array{});
  EXPECT_FALSE(rosterActive(cy));
  // The member document is gone, so the membership check itself turns cy away.
  EXPECT_EQ(callCode("leaveTeam", {{"teamId", "t1"}}), "permission-denied") << "no longer a member";

  harness.signIn("ada");
  // This brings the count to 2, and the call that was refused above now succeeds for ada.
  EXPECT_EQ(callCode("promoteToManager", on(bob, "admin")), "ok");
  EXPECT_EQ(callCode("leaveTeam", {{"teamId", "t1"}}), "ok") << "with a second admin";
  EXPECT_EQ(teamIdsOf(ada), docdb::Array{});
}

// Reports go to people who read each one: a member sends a day's worth.
TEST_F(MemberCallablesTest, AMemberSendsADaysWorthOfReports) {
  // Each report names the same member, which shows that repeats count towards the limit too.
  harness.signIn("cy");
  const QVariantMap aboutBob{{"teamId", "t1"}, {"uid", bob}};
  for (int i = 0; i < send_limits::kReportsPerReporterPerDay; ++i)
    ASSERT_EQ(callCode("reportMember", aboutBob), "ok") << i;
  // One report past the limit.
  EXPECT_EQ(callCode("reportMember", aboutBob), "resource-exhausted");
  // 25 hours is a full day and an hour more, enough for the earlier reports to stop counting.
  harness.advance(std::chrono::hours(25));
  EXPECT_EQ(callCode("reportMember", aboutBob), "ok");
}

}  // namespace
}  // namespace qv::backend::teams
