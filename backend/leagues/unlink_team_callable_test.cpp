// Removing a team from its league.
#include "backend/leagues/unlink_team_callable.h"

#include <gtest/gtest.h>

#include "backend/leagues/leagues_server_fixture.h"
#include "platform/functions/functions.h"

namespace qv::backend::leagues {
namespace {

// Adds to the base fixture a team "t1" that belongs to league "o1", and a display name for bob
// that the log entry can pick up.
class UnlinkTeamTest : public LeaguesServerTest {
 protected:
  UnlinkTeamTest() {
    seed("teams/t1",
         {{"name", "Otters"}, {"createdBy", ada}, {"createdAt", docdb::Timestamp{1000, 0}}, {"orgId", "o1"}});
    seed("users/" + bob, {{"displayName", "Bob Admin"}});
  }
  // Returns the call's result as a code, "ok" or the error's name; the defaults are the valid
  // pair, so a test spells out only what it changes.
  QString unlink(const QString& name, const QString& orgId = QStringLiteral("o1"),
                 const QString& teamId = QStringLiteral("t1")) {
    return callCode(name, QStringLiteral("unlinkTeamFromOrganization"), {{"orgId", orgId}, {"teamId", teamId}});
  }
  // Needs a stored "o1" document with a teamIds field, since the result is dereferenced unchecked.
  docdb::Array leagueTeamIds() { return stored("organizations/o1")->at("teamIds").toArray(); }
};

TEST_F(UnlinkTeamTest, AnAdminTakesTheTeamOutOfTheLeagueAndTheLogSaysSo) {
  EXPECT_EQ(unlink("bob"), QStringLiteral("ok"));
  EXPECT_FALSE(stored("teams/t1")->contains("orgId"));
  EXPECT_TRUE(leagueTeamIds().empty());
  // The member record outlives the unlinking: only the tie to the league is cut.
  EXPECT_EQ(stored("teams/t1/members/" + cy)->at("role").toString(), QStringLiteral("player"));

  const docdb::QuerySnapshot log = harness.await(harness.trusted().collection("organizations/o1/auditLog").get());
  // An ASSERT, because front() below must not run on an empty log.
  ASSERT_EQ(log.docs().size(), 1u);
  const docdb::Map entry = log.docs().front().data();
  EXPECT_EQ(entry.at("action").toString(), QStringLiteral("unlinkedTeam"));
  EXPECT_EQ(entry.at("actorUid").toString(), bob);
  EXPECT_EQ(entry.at("actorName").toString(), QStringLiteral("Bob Admin"));
  EXPECT_EQ(entry.at("targetName").toString(), QStringLiteral("Otters"));
  EXPECT_EQ(entry.at("targetId").toString(), QStringLiteral("t1"));
}

TEST_F(UnlinkTeamTest, OnlyAnAdminOfTheActiveLeagueRemovesOneOfItsOwnTeams) {
  const QString dee = harness.signIn(QStringLiteral("dee"));
  seed("organizations/o2", {{"name", "Rival"}, {"createdBy", dee}, {"createdAt", docdb::Timestamp{1000, 0}}});
  seed("teams/t2", {{"name", "Hawks"}, {"createdBy", dee}, {"createdAt", docdb::Timestamp{1000, 0}}, {"orgId", "o2"}});

  EXPECT_EQ(unlink("cy"), QStringLiteral("permission-denied")) << "a player of the league's team";
  EXPECT_EQ(unlink("dee"), QStringLiteral("permission-denied")) << "the owner of another league";
  // dee owns "o2" and so passes the role check there; the refusal comes from t1's orgId being
  // "o1".
  EXPECT_EQ(unlink("dee", "o2", "t1"), QStringLiteral("failed-precondition")) << "a team of another league";
  // The mirror case: ada may manage "o1", but t2 belongs to "o2".
  EXPECT_EQ(unlink("ada", "o1", "t2"), QStringLiteral("failed-precondition"));
  // Refused as a malformed id, before any role or team is looked at.
  EXPECT_EQ(unlink("ada", "o1", "../t1"), QStringLiteral("invalid-argument"));
  EXPECT_EQ(unlink("ada", "gone"), QStringLiteral("not-found"));
  // With nobody signed in, the function is called directly, as unlink() needs a name to call
  // under.
  harness.signOut();
  EXPECT_EQ(
      platform::testing::codeOf([&] {
        harness.await(
            harness.functions().httpsCallable("unlinkTeamFromOrganization").call({{"orgId", "o1"}, {"teamId", "t1"}}));
      }),
      QStringLiteral("unauthenticated"));

  // Archives the league while keeping t1 in teamIds, so the checks at the end can tell that the
  // refused call removed nothing.
  seed("organizations/o1", {{"name", "Metro"},
                            {"createdBy", ada},
                            {"createdAt", docdb::Timestamp{1000, 0}},
                            {"status", "archived"},
                            {"teamIds", docdb::Array{docdb::Value("t1")}}});
  // ada could unlink t1 while the league was active, so the status alone causes this refusal.
  EXPECT_EQ(unlink("ada"), QStringLiteral("failed-precondition")) << "archived";
  EXPECT_EQ(stored("teams/t1")->at("orgId").toString(), QStringLiteral("o1"));
  EXPECT_EQ(leagueTeamIds().size(), 1u);
}

}  // namespace
}  // namespace qv::backend::leagues
