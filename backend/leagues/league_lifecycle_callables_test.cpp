// Archiving, unarchiving and leaving a league.
#include "backend/leagues/league_lifecycle_callables.h"

#include <gtest/gtest.h>

#include "backend/leagues/leagues_server_fixture.h"

namespace qv::backend::leagues {
namespace {

class LeagueLifecycleTest : public LeaguesServerTest {
 protected:
  LeagueLifecycleTest() {
    seed("teams/t1",
         {{"name", "Otters"}, {"createdBy", ada}, {"createdAt", docdb::Timestamp{1000, 0}}, {"orgId", "o1"}});
    harness.await(harness.trusted().doc("organizations/o1").update({{"publicShareId", "share-1"}}));
    seed("users/" + bob, {{"displayName", "Bob"}, {"orgIds", docdb::Array{docdb::Value("o1")}}});
  }
  QString call(const QString& name, const QString& callable, const QString& orgId = QStringLiteral("o1")) {
    return callCode(name, callable, {{"orgId", orgId}});
  }
};

TEST_F(LeagueLifecycleTest, ArchivingUnlinksTheTeamsAndClearsTheShareIdAndUnarchivingKeepsThemApart) {
  EXPECT_EQ(call("ada", "archiveOrganization"), QStringLiteral("ok"));
  const docdb::Map league = *stored("organizations/o1");
  EXPECT_EQ(league.at("status").toString(), QStringLiteral("archived"));
  EXPECT_FALSE(league.contains("publicShareId"));
  EXPECT_TRUE(league.at("teamIds").toArray().empty());
  EXPECT_FALSE(stored("teams/t1")->contains("orgId"));
  EXPECT_EQ(call("ada", "archiveOrganization"), QStringLiteral("failed-precondition")) << "already archived";

  EXPECT_EQ(call("ada", "unarchiveOrganization"), QStringLiteral("ok"));
  EXPECT_EQ(stored("organizations/o1")->at("status").toString(), QStringLiteral("active"));
  EXPECT_FALSE(stored("teams/t1")->contains("orgId"));
  EXPECT_EQ(call("ada", "unarchiveOrganization"), QStringLiteral("failed-precondition")) << "already active";
}

TEST_F(LeagueLifecycleTest, OnlyTheOwnerArchivesAndOnlyAnotherAdminLeaves) {
  for (const char* callable : {"archiveOrganization", "unarchiveOrganization"}) {
    EXPECT_EQ(call("bob", callable), QStringLiteral("permission-denied")) << callable << " by an admin";
    EXPECT_EQ(call("cy", callable), QStringLiteral("permission-denied")) << callable << " by a player";
    EXPECT_EQ(call("ada", callable, "../o1"), QStringLiteral("invalid-argument"));
  }
  EXPECT_EQ(call("ada", "leaveOrganization"), QStringLiteral("failed-precondition")) << "the owner stays";
  EXPECT_EQ(call("cy", "leaveOrganization"), QStringLiteral("permission-denied"));
  EXPECT_EQ(call("ada", "leaveOrganization", "gone"), QStringLiteral("not-found"));
  EXPECT_FALSE(stored("organizations/o1")->contains("status")) << "nothing was written";

  EXPECT_EQ(call("bob", "leaveOrganization"), QStringLiteral("ok"));
  EXPECT_FALSE(stored("organizations/o1/admins/" + bob));
  EXPECT_TRUE(stored("users/" + bob)->at("orgIds").toArray().empty());
  EXPECT_EQ(call("bob", "leaveOrganization"), QStringLiteral("permission-denied")) << "no longer an admin";
}

}  // namespace
}  // namespace qv::backend::leagues
