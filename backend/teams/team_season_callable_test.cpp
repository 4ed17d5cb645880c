// A manager starting the team's next season on the server.
#include "backend/teams/teams_server_fixture.h"

namespace qv::backend::teams {
namespace {

// Seeds team t1 with an admin, a coach and a player, but gives season s1 roster entries only for
// cy (active, number 9) and for "gone" (inactive, not a member). Ada and bob therefore have to be
// filled in from their member records when the roster is carried.
class TeamSeasonTest : public TeamsServerTest {
 protected:
  TeamSeasonTest() {
    seedTeam("t1", {{ada, "admin"}, {bob, "coach"}, {cy, "player"}});
    seed("teams/t1/seasons/s1/rosterEntries/" + cy, {{"uid", cy}, {"jerseyNumber", 9}, {"active", true}});
    seed("teams/t1/seasons/s1/rosterEntries/gone", {{"uid", "gone"}, {"active", false}});
  }
  QStringList rosterOf(const QString& seasonId) {
    QStringList uids;
    const docdb::QuerySnapshot entries =
        harness.await(harness.trusted().collection("teams/t1/seasons/" + seasonId + "/rosterEntries").get());
    for (const docdb::DocumentSnapshot& entry : entries.docs()) uids << entry.id();
    // Sorted so that the comparison does not depend on the order the query returns; the expected
    // list is sorted the same way.
    uids.sort();
    return uids;
  }
};

TEST_F(TeamSeasonTest, AManagersNewSeasonRunsWithTheActiveRosterAndEveryMember) {
  harness.signIn("bob");
  // Bob is a coach, which is enough to start a season, and the padded name shows that it is stored
  // trimmed.
  const QString seasonId = call("startTeamSeason", {{"teamId", "t1"}, {"name", "  Spring 2027 "}, {"carryFrom", "s1"}})
                               .value("seasonId")
                               .toString();
  EXPECT_EQ(field("teams/t1", "currentSeasonId"), seasonId);
  EXPECT_EQ(field("teams/t1/seasons/" + seasonId, "name"), "Spring 2027");
  QStringList expected{ada, bob, cy};
  expected.sort();
  EXPECT_EQ(rosterOf(seasonId), expected) << "the inactive entry stays behind, members without one get one";
  EXPECT_EQ(stored("teams/t1/seasons/" + seasonId + "/rosterEntries/" + cy)->at("jerseyNumber").toInteger(), 9);

  // This starts from the season created just above, which has three entries, so the empty roster
  // shows that a running season's players are not taken over by themselves.
  const QString empty = call("startTeamSeason", {{"teamId", "t1"}, {"name", "Summer"}}).value("seasonId").toString();
  EXPECT_EQ(rosterOf(empty), QStringList{}) << "nothing carried without carryFrom";
}

TEST_F(TeamSeasonTest, OnlyAManagerStartsASeasonAndOnlyFromASeasonOfTheTeam) {
  harness.signIn("eve");
  // Cy is only a player and eve has no member record. Three spaces trim to nothing, and 51
  // characters is one past the limit of 50. "nope" is a well-formed id without a season, while
  // "../s1" is no id. The team "gone" gives permission-denied because the manager check comes
  // before the team read.
  const struct {
    const char* who;
    QVariantMap request;
    const char* code;
  } cases[] = {
      {"cy", {{"teamId", "t1"}, {"name", "Spring"}}, "permission-denied"},
      {"eve", {{"teamId", "t1"}, {"name", "Spring"}}, "permission-denied"},
      {"ada", {{"teamId", "t1"}, {"name", "   "}}, "invalid-argument"},
      {"ada", {{"teamId", "t1"}, {"name", QString(51, 'n')}}, "invalid-argument"},
      {"ada", {{"teamId", "t1"}, {"name", "Spring"}, {"carryFrom", "nope"}}, "invalid-argument"},
      {"ada", {{"teamId", "t1"}, {"name", "Spring"}, {"carryFrom", "../s1"}}, "invalid-argument"},
      {"ada", {{"teamId", "gone"}, {"name", "Spring"}}, "permission-denied"},
  };
  for (const auto& c : cases) {
    harness.signIn(c.who);
    EXPECT_EQ(callCode("startTeamSeason", c.request), QString::fromLatin1(c.code)) << c.who;
  }
  // The refused calls must leave nothing behind: s1 is still the running season and the only one
  // stored.
  EXPECT_EQ(field("teams/t1", "currentSeasonId"), "s1");
  const docdb::QuerySnapshot seasons = harness.await(harness.trusted().collection("teams/t1/seasons").get());
  EXPECT_EQ(seasons.docs().size(), 1u);
}

}  // namespace
}  // namespace qv::backend::teams
