// Hostile apps against the real server program: what one connection may
// make the server hold, and how long it may keep other apps waiting.
#include <QCborMap>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <map>

#include "platform/docdb/wire_values.h"
#include "platform/docdb/write_op.h"
#include "server/bare_socket.h"
#include "server/server_fixture.h"

namespace qv::server::testing {
namespace {

using platform::remote::Request;

// A commit of one whole document, under a write id.
QCborMap setCommit(const QString& path, platform::docdb::Map data, const QString& writeId) {
  QCborMap commit;
  // "w" carries the write id and "o" the encoded list of writes, here a list of one.
  commit.insert(QStringLiteral("w"), writeId);
  commit.insert(QStringLiteral("o"), platform::docdb::wire::encodeWrites({platform::docdb::makeSetOp(
                                         path, std::move(data), platform::docdb::SetOptions{})}));
  return commit;
}

// The first server holds the folder's lock while the second starts, so the second has to exit by
// itself with code 2 and name the folder on standard error.
TEST(HostileClientProgram, ASecondServerOverTheSameDataFolderRefusesToStart) {
  ServerProcess server;
  QProcess second;
  second.start(QStringLiteral(QV_BACKEND_PROGRAM),
               {"--data", server.dataFolder(), "--key-file", server.keyFile(), "--port", "0"});
  ASSERT_TRUE(second.waitForFinished(kWaitMs));
  EXPECT_EQ(second.exitCode(), 2);
  const QString said = QString::fromUtf8(second.readAllStandardError());
  EXPECT_TRUE(said.contains("another quorvale-backend is already serving the data folder " + server.dataFolder()))
      << said.toStdString();
  // The refused start must leave the first server working. The account made here is signed in to
  // again after the restart, which shows that the new process took the lock and found the same
  // data.
  ClientProcess app(server.url());
  EXPECT_FALSE(app.ok("signUp keeper@example.com password123").isEmpty());
  // Stopped, it lets the folder go.
  server.restart();
  ClientProcess again(server.url());
  EXPECT_FALSE(again.ok("signIn keeper@example.com password123").isEmpty());
}

TEST(HostileClientProgram, AFloodOfDeniedDeletesWaitsItsTurnBehindAnotherAppsRequest) {
  ServerProcess server;
  ClientProcess coach(server.url());
  const Team team = makeTeam(coach, "coach@example.com");
  RawClient flood(server.url());
  RawClient app(server.url());
  // Signed out, four frames of 1,024 deletes of the whole team.
  const std::vector<std::pair<QString, QCborMap>> deletes(1024, {"doc.deleteTree", pathBody("teams/" + team.id)});
  // Overwritten on each pass, so it ends with the ids of the fourth frame; sent.back() is then the
  // last of 4 x 1,024 = 4,096 deletes.
  std::vector<quint64> sent;
  for (int frame = 0; frame < 4; ++frame) sent = flood.sendBundle(deletes, std::nullopt);
  // Pushes the flood towards the server before the other app's request is written, so that request
  // really arrives behind it.
  flood.socket().flush();
  EXPECT_EQ(errorOf(app.request("doc.get", pathBody("users/nobody"))), "docdb/permission-denied");
  // Checked right after the other app's answer: had the server worked through a whole frame first,
  // 1,024 replies could already be here.
  EXPECT_LT(flood.received(), 1024u) << "the other app's request waited for a whole bundle";
  EXPECT_EQ(errorOf(flood.replyTo(sent.back())), "docdb/permission-denied");
  // The denials must also have had no effect: the team still reads back under its name.
  EXPECT_TRUE(coach.run("get teams/" + team.id).contains(R"("name":"Otters")"));
}

TEST(HostileClientProgram, AnAppThatReadsNoneOfItsRepliesIsHeldBackAndDropped) {
  QTemporaryDir folder;
  ServerProcess server({"--settings", writeSettings(folder, R"({"silenceTimeoutMs": 1500})")});
  ClientProcess coach(server.url());
  const Team team = makeTeam(coach, "coach@example.com");
  const QString token = coach.ok("token");
  const QString big = "teams/" + team.id + "/unread/" + team.adminUid;
  {
    // The writer lives in a block of its own, so it is gone before the memory baseline is taken.
    RawClient writer(server.url());
    const platform::docdb::Map padded{{"count", 0}, {"pad", QString(900 * 1000, QLatin1Char('x'))}};
    ASSERT_EQ(errorOf(writer.request("commit", setCommit(big, padded, "big-1"), token)), "ok");
  }
  // Measured once the big document is stored, so that the growth checked below comes from the
  // unread replies and not from the commit.
  const double before = residentMiB(server.pid());

  // Ten frames of a hundred reads of the 0.9 MB document, none read back.
  BareSocket greedy(server.url());
  std::vector<QByteArray> reads;
  // One frame asks for 100 x 0.9 MB = 90 MB of replies, and ten frames for about 900 MB, far above
  // the 150 MiB of growth allowed below.
  for (quint64 id = 1; id <= 100; ++id)
    reads.push_back(platform::remote::encodeRequest(Request{id, "doc.get", std::nullopt, pathBody(big)}));
  const QByteArray frame = platform::remote::bundleRequests(token, reads);
  for (int i = 0; i < 10; ++i) greedy.sendFrame(frame);
  double peak = 0;
  const bool dropped = QTest::qWaitFor(
      [&] {
        // Sampled on each poll and kept as a maximum, because memory may already have fallen again
        // by the time the drop is noticed.
        peak = std::max(peak, residentMiB(server.pid()));
        // A zero wait makes this a quick check that still writes a pong, so the outer loop can go
        // on sampling memory between checks.
        return greedy.droppedWithin(0);
      },
      20000);
  EXPECT_TRUE(dropped);
  EXPECT_LT(peak - before, 150) << "MiB held for an app that reads nothing (before: " << before << ")";
  EXPECT_TRUE(coach.ok("get " + big).contains(R"("count":0)"));
}

TEST(HostileClientProgram, UnfinishedFramesAndSilentConnectionsAreDroppedAndListeningAppsStay) {
  QTemporaryDir folder;
  ServerProcess server({"--settings", writeSettings(folder, R"({"silenceTimeoutMs": 1000})")});
  BareSocket oversized(server.url());
  // Announces 6 MiB but delivers 64 KiB, so the size in the header is all the server has to judge
  // by.
  oversized.send(BareSocket::header(6 * 1024 * 1024) + QByteArray(64 * 1024, 'x'));
  BareSocket half(server.url());
  // A smaller frame left half done: 400 KiB announced, 200 KiB sent.
  half.send(BareSocket::header(400 * 1024) + QByteArray(200 * 1024, 'x'));
  BareSocket fragments(server.url());
  // This frame is complete, but its header leaves the final bit clear and no continuation follows,
  // so the message stays open.
  fragments.send(BareSocket::header(300 * 1024, true, BareSocket::Fragment::first) + QByteArray(300 * 1024, 'x'));
  // Sends nothing after the handshake, and like the other bare sockets it never answers a ping.
  BareSocket idle(server.url());
  RawClient app(server.url());  // answers the server's pings while the test waits
  // Waiting runs the event loop, which also lets the app's socket answer pings. The sockets are
  // waited for in turn, each with up to ten seconds of its own.
  for (BareSocket* dropped : {&oversized, &half, &fragments, &idle}) EXPECT_TRUE(dropped->closedWithin(10000));
  EXPECT_EQ(app.socket().state(), QAbstractSocket::ConnectedState);
  EXPECT_EQ(errorOf(app.request("doc.get", pathBody("users/nobody"))), "docdb/permission-denied");
}

TEST(HostileClientProgram, OneConnectionHoldsAtMostAThousandListeners) {
  ServerProcess server;
  ClientProcess owner(server.url());
  const QString uid = owner.ok("signUp keeper@example.com password123");
  const QString token = owner.ok("token");
  RawClient raw(server.url());
  // All 1,001 listens name the same document, so repeats must count one by one. With ids counted
  // from zero, ids[999] is the thousandth and still fits, and ids[1000] is the first one over.
  const std::vector<std::pair<QString, QCborMap>> listens(1001, {"doc.listen", pathBody("users/" + uid)});
  const std::vector<quint64> ids = raw.sendBundle(listens, token);
  EXPECT_EQ(errorOf(raw.replyTo(ids[999])), "ok");
  EXPECT_EQ(errorOf(raw.replyTo(ids[1000])), "remote/resource-exhausted");
}

// Serves auth.signUp and auth.signIn alike, as both are sent the same two fields.
QCborMap signUpBody(const QString& email, const QString& password) {
  QCborMap body;
  body.insert(QStringLiteral("email"), email);
  body.insert(QStringLiteral("password"), password);
  return body;
}

TEST(HostileClientProgram, FloodsOfNewAccountsAndHugePasswordsAreRefusedBeforeTheyCostAHash) {
  ServerProcess server;
  ClientProcess app(server.url());
  EXPECT_FALSE(app.ok("signUp keeper@example.com password123").isEmpty());
  RawClient flood(server.url());
  std::vector<std::pair<QString, QCborMap>> signUps;
  // Each address is different, so a refusal can't come from an account that already exists.
  for (int i = 0; i < 300; ++i)
    signUps.emplace_back("auth.signUp", signUpBody(QStringLiteral("flood%1@example.com").arg(i), "password123"));
  const std::vector<quint64> flooding = flood.sendBundle(signUps, std::nullopt);
  flood.socket().flush();
  // Another app's sign-in takes its turn among the flood's hashes, not after them.
  RawClient other(server.url());
  EXPECT_EQ(errorOf(other.request("auth.signIn", signUpBody("keeper@example.com", "password123"))), "ok");
  // Read as soon as the sign-in is answered: fewer than the ten sign-ups that will succeed may
  // have their ok by then, so the sign-in overtook at least one.
  EXPECT_LT(flood.okWaiting(), 10u) << "the sign-in waited for every hash of the flood";
  std::map<QString, int> answers;
  // Waits for a reply to each id and counts the replies by outcome, so a lost reply can't go
  // unnoticed: 10 + 290 = 300.
  for (quint64 id : flooding) ++answers[errorOf(flood.replyTo(id))];
  EXPECT_EQ(answers, (std::map<QString, int>{{"ok", 10}, {"auth/too-many-requests", 290}}));

  // Guest accounts are flooded over a new connection and get ten successes of their own, although
  // the sign-ups before them had already run into their limit.
  RawClient anonymous(server.url());
  const std::vector<std::pair<QString, QCborMap>> guests(100, {"auth.signInAnonymously", QCborMap()});
  answers.clear();
  for (quint64 id : anonymous.sendBundle(guests, std::nullopt)) ++answers[errorOf(anonymous.replyTo(id))];
  EXPECT_EQ(answers, (std::map<QString, int>{{"ok", 10}, {"auth/too-many-requests", 90}}));

  // About 4.2 million characters. Sign-up and sign-in must both refuse it, each with its own error
  // code.
  const QString huge(4 * 1024 * 1024, QLatin1Char('p'));
  RawClient greedy(server.url());
  EXPECT_EQ(errorOf(greedy.request("auth.signUp", signUpBody("greedy@example.com", huge))), "auth/invalid-password");
  EXPECT_EQ(errorOf(greedy.request("auth.signIn", signUpBody("flood1@example.com", huge))), "auth/invalid-credential");
  // Everyone else still signs up and in.
  EXPECT_FALSE(app.ok("signUp second@example.com password123").isEmpty());
  // The flood's first address was among the ten accepted, so its account must work like any other.
  EXPECT_FALSE(app.ok("signIn flood0@example.com password123").isEmpty());
}

// RFC 6455 section 5.1: a client masks every frame; a server closes the
// connection on one that is not masked, with 1002 (protocol error).
TEST(HostileClientProgram, AnUnmaskedFrameClosesTheConnectionWithAProtocolError) {
  ServerProcess server;
  BareSocket unmasked(server.url());
  // The explicit length of 1 matters: without it the literal would be read as an empty string. The
  // bytes sent are 0x82, 0x01, 0x00, with no mask bit in the second.
  unmasked.sendFrame(QByteArray("\x00", 1), false);
  EXPECT_EQ(unmasked.closeCodeWithin(10000), 1002);
  // The counterpart: the same hand-written client sends masked pongs for a second and stays
  // connected, so the missing mask is what closed the first connection.
  BareSocket masked(server.url());
  EXPECT_FALSE(masked.droppedWithin(1000)) << "its masked pongs pass";
  RawClient app(server.url());
  EXPECT_EQ(errorOf(app.request("doc.get", pathBody("users/nobody"))), "docdb/permission-denied");
}

// A stranger founds a league of their own and asks it to mail invitations:
// the league's day of invitations goes, and then each is refused.
TEST(HostileClientProgram, ALeaguesInvitationMailsStopAtItsDailyLimit) {
  ServerProcess server;
  ClientProcess stranger(server.url());
  stranger.ok("signUp stranger@example.com password123");
  const QString orgId = field(
      stranger.ok(R"(call createOrganization {"name":"Spam League","sport":"hockey","colorHex":"#10B981"})"), "orgId");
  ASSERT_FALSE(orgId.isEmpty());
  std::map<QString, int> answers;
  // Each call invites a different address, victim0 to victim119, so the refusals come from the
  // league's total and not from repeats: 100 pass and the last 20 don't.
  for (int i = 0; i < 120; ++i) {
    const QString answer = stranger.run(
        QStringLiteral(R"(call inviteOrgAdmin {"orgId":"%1","email":"victim%2@example.com"})").arg(orgId).arg(i));
    // Sorts answers by their first two words. A success is cut down to "ok" because what follows
    // it may vary, while a failure keeps its code, as in "error resource-exhausted".
    ++answers[answer.section(QLatin1Char(' '), 0, 1).startsWith("ok") ? QStringLiteral("ok")
                                                                      : answer.section(QLatin1Char(' '), 0, 1)];
  }
  EXPECT_EQ(answers, (std::map<QString, int>{{"ok", 100}, {"error resource-exhausted", 20}}));
  const QDir outbox(QDir(server.dataFolder()).filePath("outbox"));
  // Counts the mails themselves: one for each accepted invitation, and none for the 20 refused.
  EXPECT_EQ(outbox.entryList({"*.eml"}, QDir::Files).size(), 100);
}

}  // namespace
}  // namespace qv::server::testing
