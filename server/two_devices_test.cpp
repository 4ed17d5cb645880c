// Two apps of different people against the real quorvale-backend: what a
// league's admin does on one device reaches a team's people on the other,
// through the same rules and callables an app meets.
#include <QJsonDocument>
#include <QJsonObject>

#include "server/server_fixture.h"

namespace qv::server::testing {
namespace {

QJsonObject jsonObjectOf(const QString& text) { return QJsonDocument::fromJson(text.toUtf8()).object(); }

// The id and fields of the one listed document whose `key` holds `value`.
std::pair<QString, QJsonObject> listedWith(const QString& listed, const char* key, const QString& value) {
  const QJsonObject byId = jsonObjectOf(listed);
  for (auto it = byId.begin(); it != byId.end(); ++it) {
    if (it.value().toObject().value(QLatin1String(key)).toString() == value) return {it.key(), it.value().toObject()};
  }
  ADD_FAILURE() << "nothing listed with " << key << " " << value.toStdString() << " in " << listed.toStdString();
  return {};
}

TEST(TwoDevices, AnImportedLeagueTeamIsScheduledJoinedByItsCaptainAndFollowedByItsMembers) {
  ServerProcess server;
  ClientProcess league(server.url());
  ClientProcess team(server.url());
  league.ok("signUp admin@example.com password123");
  const QString orgId =
      field(league.ok(R"(call createOrganization {"name":"Metro","sport":"hockey","colorHex":"#1F5FA8"})"), "orgId");
  const QString seasonId = field(
      league.ok(R"(call startOrgSeason {"orgId":")" + orgId + R"(","name":"Summer 2026","teamIds":[]})"), "seasonId");
  league.ok(R"(call importOrgTeams {"orgId":")" + orgId +
            R"(","teams":[{"teamName":"Metro Rovers","captainEmail":"cap@example.com"},)"
            R"({"teamName":"Eastside","captainEmail":"east@example.com"}]})");
  const QString invites = league.ok("list organizations/" + orgId + "/pendingInvites");
  const QJsonObject roversInvite = listedWith(invites, "teamName", "Metro Rovers").second;
  const QString roversId = roversInvite.value("teamId").toString();
  const QString eastId = listedWith(invites, "teamName", "Eastside").second.value("teamId").toString();

  // Both imported teams run the league's season, so a game goes onto them.
  const QString gameId = field(league.ok(R"(call createLeagueGame {"orgId":")" + orgId + R"(","seasonId":")" +
                                         seasonId + R"(","homeTeamId":")" + roversId + R"(","awayTeamId":")" + eastId +
                                         R"(","startTime":"2027-01-10T18:00:00.000Z","location":"Lakeside Rink"})"),
                               "gameId");
  ASSERT_FALSE(gameId.isEmpty());

  // The captain joins with the mailed code where any code is typed, and
  // manages the team.
  const QString captain = team.ok("signUp cap@example.com password123");
  EXPECT_TRUE(
      team.ok(R"(call redeemInvite {"code":")" + roversInvite.value("code").toString() + R"("})").contains(roversId));
  const QJsonObject rovers = jsonObjectOf(team.ok("get teams/" + roversId));
  const QString teamSeason = rovers.value("currentSeasonId").toString();
  ASSERT_FALSE(teamSeason.isEmpty());
  const QString events = "teams/" + roversId + "/seasons/" + teamSeason + "/events";
  EXPECT_TRUE(team.ok("list " + events).contains("Lakeside Rink")) << "the league's game is on the team's schedule";

  // A team member reads what the league's pages show them.
  EXPECT_TRUE(team.ok("get organizations/" + orgId + "/seasons/" + seasonId).contains("Summer 2026"));
  const QString game = "organizations/" + orgId + "/games/" + gameId;
  EXPECT_TRUE(team.ok("get " + game).contains("Lakeside Rink"));
  league.ok(R"(call recordGameResult {"orgId":")" + orgId + R"(","gameId":")" + gameId +
            R"(","homeScore":3,"awayScore":1})");
  EXPECT_TRUE(team.ok("get " + game).contains(R"("homeScore":3)"));
  EXPECT_TRUE(team.run("list organizations/" + orgId + "/auditLog").startsWith("error permission-denied"))
      << "the league's log stays its admins'";

  // The captain imports a player with a number and a position; the player
  // joins on the other device and is on the season's roster with both.
  team.ok(R"(call importTeamPlayers {"teamId":")" + roversId +
          R"(","players":[{"playerName":"Pat Lee","email":"pat@example.com","jerseyNumber":9,"position":"Goalie"}]})");
  const QString playerCode =
      listedWith(team.ok("list teams/" + roversId + "/pendingInvites"), "email", "pat@example.com")
          .second.value("code")
          .toString();
  league.ok("signOut");
  const QString pat = league.ok("signUp pat@example.com password123");
  league.ok(R"(call redeemInvite {"code":")" + playerCode + R"("})");
  const QJsonObject roster =
      jsonObjectOf(team.ok("list teams/" + roversId + "/seasons/" + teamSeason + "/rosterEntries"));
  EXPECT_EQ(roster.value(pat).toObject().value("jerseyNumber").toInt(), 9);
  EXPECT_EQ(roster.value(pat).toObject().value("position").toString(), "Goalie");
  EXPECT_TRUE(roster.contains(captain)) << "every member of the season has an entry";
  EXPECT_TRUE(league.ok("get " + game).contains(R"("homeScore":3)")) << "the new player reads the league's result";

  // The league's admin, on no team, reads the team's schedule as its roster.
  league.ok("signOut");
  league.ok("signIn admin@example.com password123");
  EXPECT_TRUE(league.ok("list " + events).contains("Lakeside Rink"));
}

}  // namespace
}  // namespace qv::server::testing
