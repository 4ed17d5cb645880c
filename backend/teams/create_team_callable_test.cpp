// createTeam end to end through the functions client.
#include "backend/teams/teams_server_fixture.h"

namespace qv::backend::teams {
namespace {

// Both names go in with spaces around them and are expected back trimmed. The checks follow the
// returned id from the team to its season, member record and roster entry, then to the caller's
// own list of teams.
TEST_F(TeamsServerTest, CreatingATeamWritesTheTeamItsAdminItsSeasonAndTheCallersTeamIds) {
  // The profile comes first: the call sends no display name, yet the member record and the roster
  // entry are expected to carry "Ada".
  seed("users/" + ada, {{"displayName", "Ada"}});
  const QString teamId =
      call("createTeam", {{"name", "  Otters  "}, {"sport", "fieldHockey"}, {"seasonName", " Fall 2026 "}})
          .value("teamId")
          .toString();
  // An assertion rather than an expectation, as the paths below are built from this id.
  ASSERT_FALSE(teamId.isEmpty());
  const QString team = "teams/" + teamId;
  EXPECT_EQ(field(team, "name"), "Otters");
  EXPECT_EQ(field(team, "sport"), "fieldHockey");
  EXPECT_EQ(field(team, "createdBy"), ada);
  // Taking the season's id from the team means the next check also proves that the pointer leads
  // to a stored season.
  const QString seasonId = field(team, "currentSeasonId");
  EXPECT_EQ(field(team + "/seasons/" + seasonId, "name"), "Fall 2026");
  EXPECT_EQ(field(team + "/members/" + ada, "role"), "admin");
  EXPECT_EQ(field(team + "/members/" + ada, "displayName"), "Ada");
  EXPECT_EQ(teamIdsOf(ada), docdb::Array{teamId});
  // The creator is on the season's roster from the start.
  const std::optional<docdb::Map> entry = stored(team + "/seasons/" + seasonId + "/rosterEntries/" + ada);
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->at("displayName").toString(), "Ada");
  EXPECT_EQ(entry->at("active").toBool(), true);
  // The key has to be absent, not false. The league test below expects it to be true for a league
  // admin.
  EXPECT_FALSE(entry->contains("managerOnly"));
}

TEST_F(TeamsServerTest, ATeamWithoutASeasonHasNoCurrentSeason) {
  const QString teamId = call("createTeam", {{"name", "Otters"}, {"sport", "soccer"}}).value("teamId").toString();
  // No pointer on the team and no season document: the two checks together rule out a season
  // created but left unlinked.
  EXPECT_EQ(field("teams/" + teamId, "currentSeasonId"), "<none>");
  EXPECT_TRUE(harness.await(harness.trusted().collection("teams/" + teamId + "/seasons").get()).empty());
  EXPECT_EQ(teamIdsOf(ada), docdb::Array{teamId});
}

// The refused calls run before the one good call, so the count at the end can tell whether a
// refusal left a team behind.
TEST_F(TeamsServerTest, CreatingATeamRefusesBadInputAndWritesNothing) {
  struct Case {
    const char* what;
    QVariantMap data;
    const char* code;
  };
  // Each row breaks one thing in an otherwise plain request. "o1/admins" has a slash, so as part
  // of a path it would reach below the league document. This test seeds no league o1 and no admin
  // record for the caller, and the last row still expects a refusal of permission.
  const std::vector<Case> cases{
      {"blank name", {{"name", "   "}, {"sport", "soccer"}}, "invalid-argument"},
      {"long name", {{"name", QString(51, 'x')}, {"sport", "soccer"}}, "invalid-argument"},
      {"unknown sport", {{"name", "Otters"}, {"sport", "quidditch"}}, "invalid-argument"},
      {"sport as number", {{"name", "Otters"}, {"sport", 3}}, "invalid-argument"},
      {"blank season", {{"name", "Otters"}, {"sport", "soccer"}, {"seasonName", " "}}, "invalid-argument"},
      {"league path", {{"name", "Otters"}, {"sport", "soccer"}, {"orgId", "o1/admins"}}, "invalid-argument"},
      {"someone else's league", {{"name", "Otters"}, {"sport", "soccer"}, {"orgId", "o1"}}, "permission-denied"},
  };
  for (const Case& c : cases) EXPECT_EQ(callCode("createTeam", c.data), QString::fromLatin1(c.code)) << c.what;
  // Fifty characters pass and the 51 in the table don't, which pins the limit from both sides.
  EXPECT_EQ(callCode("createTeam", {{"name", QString(50, 'x')}, {"sport", "soccer"}}), "ok");
  harness.signOut();
  EXPECT_EQ(callCode("createTeam", {{"name", "Otters"}, {"sport", "soccer"}}), "unauthenticated");
  // The one team is the one with the fifty-character name; neither the table nor the signed-out
  // call added another.
  EXPECT_EQ(harness.await(harness.trusted().collection("teams").get()).size(), 1u);
}

TEST_F(TeamsServerTest, ALeagueAdminCreatesATeamInsideTheLeague) {
  seed("organizations/o1", {{"ownerUid", bob},
                            {"name", "Valley League"},
                            {"sport", "soccer"},
                            {"createdBy", bob},
                            {"createdAt", docdb::Timestamp{1, 0}}});
  // A record that names another, as the league rules judge it, makes no admin.
  seed("organizations/o1/admins/" + ada, {{"uid", bob}, {"role", "admin"}});
  EXPECT_EQ(callCode("createTeam", {{"name", "Otters"}, {"sport", "soccer"}, {"orgId", "o1"}}), "permission-denied");
  // Only the uid inside the record changes between the refusal above and the success below: it now
  // matches the document's id.
  seed("organizations/o1/admins/" + ada, {{"uid", ada}, {"role", "admin"}});
  const QString teamId =
      call("createTeam", {{"name", "Otters"}, {"sport", "soccer"}, {"orgId", "o1"}}).value("teamId").toString();
  EXPECT_EQ(field("teams/" + teamId, "orgId"), "o1");
  EXPECT_EQ(stored("organizations/o1")->at("teamIds").toArray(), docdb::Array{teamId});
  const docdb::QuerySnapshot log = harness.await(harness.trusted().collection("organizations/o1/auditLog").get());
  // Exactly one entry, so the refused attempt wasn't logged as a link. The assertion also guards
  // front() against an empty list.
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log.docs().front().data().at("action").toString(), "linkedTeam");
  EXPECT_EQ(log.docs().front().data().at("targetId").toString(), teamId);

  // While the league runs a season, its new team runs it too, whatever
  // name the caller sent; the league admin is on it as staff only.
  seed("organizations/o1/seasons/ls1", {{"name", "Summer 2026"}, {"createdAt", docdb::Timestamp{1, 0}}});
  harness.await(harness.trusted().doc("organizations/o1").update({{"currentSeasonId", "ls1"}}));
  const QString second =
      call("createTeam", {{"name", "Larks"}, {"sport", "soccer"}, {"orgId", "o1"}, {"seasonName", "Mine"}})
          .value("teamId")
          .toString();
  // The caller sent "Mine", but the team's season is expected under the league's name, "Summer
  // 2026".
  const QString seasonId = field("teams/" + second, "currentSeasonId");
  EXPECT_EQ(field("teams/" + second + "/seasons/" + seasonId, "name"), "Summer 2026");
  const std::optional<docdb::Map> entry = stored("teams/" + second + "/seasons/" + seasonId + "/rosterEntries/" + ada);
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->at("managerOnly").toBool(), true);

  // The test gives bob no record under admins. He is named only as ownerUid, so this shows that
  // the owner may create teams as well.
  harness.signIn("bob");
  EXPECT_EQ(callCode("createTeam", {{"name", "Herons"}, {"sport", "soccer"}, {"orgId", "o1"}}), "ok");
}

// A team made inside a league takes the league's sport, and an archived
// league takes no new team.
TEST_F(TeamsServerTest, ATeamInsideALeaguePlaysItsSportWhileTheLeagueIsActive) {
  // The map is kept in a variable so that the same league can be stored again further down with
  // nothing but its status added.
  docdb::Map league{{"ownerUid", ada},
                    {"name", "Valley League"},
                    {"sport", "hockey"},
                    {"createdBy", ada},
                    {"createdAt", docdb::Timestamp{1, 0}}};
  seed("organizations/o1", league);
  // A sport that differs from the league's is refused, not silently replaced.
  EXPECT_EQ(callCode("createTeam", {{"name", "Otters"}, {"sport", "soccer"}, {"orgId", "o1"}}), "invalid-argument");
  const QString teamId =
      call("createTeam", {{"name", "Otters"}, {"sport", "hockey"}, {"orgId", "o1"}}).value("teamId").toString();
  EXPECT_EQ(field("teams/" + teamId, "sport"), "hockey");

  league.insert_or_assign("status", "archived");
  // ada still owns the league and the sport below still matches, so the archived status is what
  // causes the refusal.
  seed("organizations/o1", league);
  EXPECT_EQ(callCode("createTeam", {{"name", "Herons"}, {"sport", "hockey"}, {"orgId", "o1"}}), "failed-precondition");
  // Both refused calls left no team; the one counted is the hockey team.
  EXPECT_EQ(harness.await(harness.trusted().collection("teams").get()).size(), 1u);
}

}  // namespace
}  // namespace qv::backend::teams
