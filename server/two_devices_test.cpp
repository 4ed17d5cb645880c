// Two apps of different people against the real quorvale-backend: what a
// league's admin or a team's manager does on one device reaches the
// people on the other, and what a player does reaches the manager, through
// the same rules and callables an app meets.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>

#include "platform/testing/support/front_door.h"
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

// A team message by `sender` with one attachment still uploading.
QString attachmentMessage(const QString& sender, const QString& text, const QString& id, const QString& type,
                          const QString& fileName) {
  const QJsonObject attachment{{"id", id}, {"type", type}, {"status", "uploading"}, {"fileName", fileName}};
  const QJsonObject message{{"senderUid", sender},
                            {"senderName", "Unnamed player"},
                            {"text", text},
                            {"createdAt", "ts:now"},
                            {"reactions", QJsonObject()},
                            {"mentionedUids", QJsonArray()},
                            {"attachments", QJsonArray{attachment}},
                            {"pinned", false}};
  return QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact));
}

// What names the stored file of a message's first attachment.
QString storedFileOf(const QString& message) {
  return jsonObjectOf(message).value("attachments").toArray().at(0).toObject().value("url").toString();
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
  const QString entryId = listedWith(team.ok("list " + events), "leagueGameId", gameId).first;
  const QString entry = team.listen(events + "/" + entryId);
  league.ok(R"(call recordGameResult {"orgId":")" + orgId + R"(","gameId":")" + gameId +
            R"(","homeScore":3,"awayScore":1})");
  EXPECT_TRUE(team.ok("get " + game).contains(R"("homeScore":3)"));
  EXPECT_TRUE(team.snapshotHolding(entry, R"("opponentScore":1)")) << "the result reaches the team's schedule";
  EXPECT_TRUE(team.snapshotHolding(entry, R"("teamScore":3)"));
  EXPECT_EQ(team.ok("standings " + orgId + " " + seasonId), "Metro Rovers 1-0-0 2;Eastside 0-1-0 0")
      << "the member's standings count it";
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

  // The captain starts the team's next season: the league's game, still to
  // be played, goes along with its result, and the league still finds it.
  const QString nextSeason = field(team.ok(R"(call startTeamSeason {"teamId":")" + roversId +
                                           R"(","name":"Winter","carryFrom":")" + teamSeason + R"("})"),
                                   "seasonId");
  const QString nextEvents = "teams/" + roversId + "/seasons/" + nextSeason + "/events";
  EXPECT_TRUE(team.ok("get " + nextEvents + "/" + entryId).contains(R"("teamScore":3)"));
  league.ok(R"(call recordGameResult {"orgId":")" + orgId + R"(","gameId":")" + gameId +
            R"(","homeScore":3,"awayScore":4})");
  EXPECT_TRUE(team.ok("get " + nextEvents + "/" + entryId).contains(R"("opponentScore":4)"));
}

// A manager and a player of one team, each on a device of their own: a
// picture in the team's chat, an answer to a game, a vote and the player's
// own payment each reach the other side.
TEST(TwoDevices, AManagerAndAPlayerShareAPictureAnAnswerAVoteAndAPayment) {
  // The server's HTTP pages stand behind a front door whose origin its
  // settings name; both devices reach stored files and uploads there.
  platform::testing::FrontDoor door;
  QTcpServer probe;
  ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
  const quint16 httpPort = probe.serverPort();
  probe.close();
  door.forwardTo(QHostAddress::LocalHost, httpPort);
  const QString origin = QStringLiteral("http://localhost:%1").arg(door.port());
  QTemporaryDir folder;
  const QByteArray settings =
      R"({"httpOrigin": ")" + origin.toUtf8() + R"(", "httpPort": )" + QByteArray::number(httpPort) + "}";
  ServerProcess server({"--settings", writeSettings(folder, settings)});
  ClientProcess manager(server.url());
  ClientProcess player(server.url());
  const QString coach = manager.ok("signUp coach@example.com password123");
  const QString teamId =
      field(manager.ok(R"(call createTeam {"name":"Harbor Hawks","sport":"hockey","seasonName":"Spring"})"), "teamId");
  const QString seasonId = jsonObjectOf(manager.ok("get teams/" + teamId)).value("currentSeasonId").toString();
  const QString code = field(manager.ok(R"(call createInvite {"teamId":")" + teamId + R"(","role":"player"})"), "code");
  const QString pat = player.ok("signUp pat@example.com password123");
  player.ok(R"(call redeemInvite {"code":")" + code + R"("})");
  const QString team = "teams/" + teamId;

  // The manager posts a picture; once stored it is ready on both devices.
  const QString message = team + "/messages/m1";
  manager.ok("set " + message + " " + attachmentMessage(coach, "Team photo", "a1", "image", "team.png"));
  const QString seen = player.listen(message);
  ASSERT_TRUE(player.snapshotHolding(seen, R"("status":"uploading")"));
  const QString png = QString::fromLatin1((QByteArray("\x89PNG\r\n\x1A\n", 8) + QByteArray(24, '\x01')).toBase64());
  manager.ok(R"(call finalizeChatImageAttachment {"teamId":")" + teamId +
             R"(","messageId":"m1","attachmentId":"a1","contentType":"image/png","imageBase64":")" + png + R"("})");
  EXPECT_TRUE(player.snapshotHolding(seen, R"("status":"ready")")) << "the player sees the picture ready";
  const QString picture = storedFileOf(manager.ok("get " + message));
  EXPECT_TRUE(picture.startsWith("/files/")) << "what names the file, not an address of this run";
  for (ClientProcess* device : {&manager, &player}) {
    EXPECT_TRUE(QTest::qWaitFor([&] { return device->ok("fileOrigin") == origin; }, kWaitMs));
    EXPECT_EQ(device->ok("fetch " + picture), "200 32") << "shown through the front door";
  }

  // A file goes up through the upload address the server hands out, at the
  // front door, and is ready for the player too.
  const QString file = team + "/messages/m2";
  manager.ok("set " + file + " " + attachmentMessage(coach, "", "a2", "file", "Rota.txt"));
  const QString fileSeen = player.listen(file);
  EXPECT_TRUE(manager.ok("upload " + teamId + " m2 a2 Rota.txt Saturdays").startsWith(origin + "/upload/"));
  EXPECT_TRUE(player.snapshotHolding(fileSeen, R"("status":"ready")"));
  const QString rota = storedFileOf(player.ok("get " + file));
  EXPECT_EQ(player.ok("fetch " + rota), "200 9");

  // The manager schedules a game; the player's answer reaches the manager.
  const QString event = team + "/seasons/" + seasonId + "/events/e1";
  manager.ok("set " + event +
             R"( {"type":"game","title":"Otters","startTime":"ts:4000000000","endTime":null,)"
             R"("location":"Lakeside Rink","notes":null,"homeAway":"home","jersey":null,"createdBy":")" +
             coach + R"(","createdAt":"ts:now","leagueGameId":null})");
  const QString answers = manager.listen(event + "/rsvps/" + pat);
  player.ok("set " + event + "/rsvps/" + pat + R"( {"uid":")" + pat + R"(","status":"going","respondedAt":"ts:now"})");
  EXPECT_TRUE(manager.snapshotHolding(answers, R"("status":"going")"));
  EXPECT_TRUE(player
                  .run("set " + event + "/rsvps/" + coach + R"( {"uid":")" + coach +
                       R"(","status":"notGoing","respondedAt":"ts:now"})")
                  .startsWith("error permission-denied"))
      << "an answer is its member's own";

  // The manager asks; the player's vote moves the tally the manager sees.
  const QString poll = team + "/polls/p1";
  manager.ok("set " + poll +
             R"( {"question":"Team dinner?","options":["Friday","Saturday"],"anonymous":false,)"
             R"("allowMultiple":false,"closesAt":null,"voteCounts":[0,0],"voterCount":0,"status":"open",)"
             R"("createdBy":")" +
             coach + R"(","createdAt":"ts:now"})");
  const QString tally = manager.listen(poll);
  player.ok("set " + poll + "/votes/" + pat + R"( {"uid":")" + pat +
            R"(","optionIndexes":[1],"optionIndex":null,"votedAt":"ts:now"})");
  EXPECT_TRUE(manager.snapshotHolding(tally, R"("voteCounts":[0,1])"));

  // The manager bills the season; the player records a payment of their
  // own, and the manager's balances show it.
  const QString requestId =
      field(manager.ok(R"(call createPaymentRequest {"teamId":")" + teamId + R"(","seasonId":")" + seasonId +
                       R"(","title":"Ice time","amountCents":8000,"category":"team",)"
                       R"("remindBeforeDue":false})"),
            "requestId");
  const QString request = team + "/seasons/" + seasonId + "/paymentRequests/" + requestId;
  const QString share = manager.listen(request + "/payments/" + pat);
  ASSERT_TRUE(manager.snapshotHolding(share, R"("status":"unpaid")"));
  const QString totals = manager.listen(request);
  player.ok("pay " + teamId + " " + seasonId + " " + requestId + " 3000");
  EXPECT_TRUE(manager.snapshotHolding(share, R"("paidCents":3000)"));
  EXPECT_TRUE(manager.snapshotHolding(totals, R"("collectedCents":3000)")) << "the request's balance";
}

}  // namespace
}  // namespace qv::server::testing
