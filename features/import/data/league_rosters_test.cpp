// The roster export's reads against the local server, as a league's admin:
// the roster in the order read, the fallback to members, the e-mails.
#include "features/import/data/league_rosters.h"

#include "backend/accounts/accounts_server.h"
#include "features/import/data/import_data_fixture.h"

namespace qv::importing {
namespace {

namespace docdb = platform::docdb;

// Two teams of one organization: t1 gets roster entries from the tests that need them, while t2
// has members and no roster, which makes it the fallback case.
class LeagueRostersTest : public testing::ImportDataTest {
 protected:
  LeagueRostersTest()
      : ImportDataTest({&backend::accounts::installAccountsServer, &backend::teams::installTeamsServer,
                        &backend::leagues::installLeaguesServer, &backend::importing::installImportServer}) {
    // The sign-in comes first because its uid goes into the organization and admin documents
    // below. The tests then read as this admin unless they sign in as someone else.
    admin = harness.signIn("admin");
    seed("organizations/o1", {{"name", "Valley"}, {"createdBy", admin}, {"createdAt", docdb::Timestamp{1, 0}}});
    seed("organizations/o1/admins/" + admin, {{"uid", admin}, {"role", "admin"}});
    // An update and not a seed: it links t1 to the organization by setting only this field.
    harness.await(harness.trusted().doc("teams/t1").update({{"orgId", "o1"}}));
    seed("teams/t2",
         {{"name", "Herons"}, {"createdBy", admin}, {"createdAt", docdb::Timestamp{1, 0}}, {"orgId", "o1"}});
    seed("teams/t2/members/m1",
         {{"uid", "m1"}, {"displayName", "Ann Lee"}, {"role", "captain"}, {"joinedAt", docdb::Timestamp{1, 0}}});
    // No displayName, and no users document below either, so this member's row ends up with an
    // empty name and no e-mail.
    seed("teams/t2/members/m2", {{"uid", "m2"}, {"role", "player"}, {"joinedAt", docdb::Timestamp{1, 0}}});
    seed("users/" + player, {{"email", "pia@example.com"}, {"teamIds", docdb::Array{"t1"}}});
    seed("users/m1", {{"email", "ann@example.com"}, {"teamIds", docdb::Array{"t2"}}});
  }
  // Without a season the team goes straight to its members.
  static teams::Team team(const char* id, const char* name, std::optional<QString> season = std::nullopt) {
    return teams::Team{.id = QString::fromLatin1(id), .name = QString::fromLatin1(name), .currentSeasonId = season};
  }
  void rosterEntry(const QString& id, docdb::Map data) {
    seed("teams/t1/seasons/s1/rosterEntries/" + id, std::move(data));
  }

  LeagueRosters rosters() { return LeagueRosters(harness.database()); }
  QString admin;
};

TEST_F(LeagueRostersTest, TheSeasonsRosterComesFirstThenMembersWhereThereIsNoneWithTheEmailsThatRead) {
  rosterEntry("a", {{"uid", player}, {"displayName", "Pia Okafor"}, {"position", "GK"}, {"jerseyNumber", 7}});
  // An inactive entry with neither a name nor a users document still has to give a row, with just
  // its uid and team name.
  rosterEntry("b", {{"uid", "gone"}, {"active", false}});
  // Four inputs, three results: the team without an id is skipped, t2 with season s9 finds no
  // entries and falls back, and t2 without a season reads its members directly. Listing t2 twice
  // also shows that rows are not merged by uid.
  const std::vector<RosterExportRow> rows = harness.await(rosters().leagueRosterRows(
      {team("t1", "Otters", "s1"), teams::Team{.name = "No id"}, team("t2", "Herons", "s9"), team("t2", "Herons")}));
  // Two roster rows for t1, then t2's two members once for each time the team was passed, in the
  // order of the teams.
  const std::vector<RosterExportRow> expected{
      {.uid = player,
       .playerName = "Pia Okafor",
       .teamName = "Otters",
       .jerseyNumber = "7",
       .position = "GK",
       .email = "pia@example.com"},
      {.uid = "gone", .teamName = "Otters"},
      {.uid = "m1", .playerName = "Ann Lee", .teamName = "Herons", .email = "ann@example.com"},
      {.uid = "m2", .teamName = "Herons"},
      {.uid = "m1", .playerName = "Ann Lee", .teamName = "Herons", .email = "ann@example.com"},
      {.uid = "m2", .teamName = "Herons"},
  };
  EXPECT_EQ(rows, expected) << "an empty season and no season both fall back to the members; staff count";
}

TEST_F(LeagueRostersTest, AReadThatFailsFailsTheWholeExport) {
  // Replaces the admin signed in by the constructor. A single team is enough, since its failed
  // read has to surface through the join in leagueRosterRows.
  harness.signIn("outsider");
  EXPECT_ANY_THROW(harness.await(rosters().leagueRosterRows({team("t1", "Otters", "s1")})));
}

}  // namespace
}  // namespace qv::importing
