/*
 * Tests the backend as a running program, from outside. ServerProcess runs it and can stop and
 * restart it over the same data folder, ClientProcess drives an app with text commands, and
 * RawClient sends protocol frames of the test's own making, including ones an app would not send.
 * Most tests make a team first and then check both the reply and the stored document, since a
 * reply alone doesn't show what was written. Counts raised by increments reveal a write that was
 * lost or applied twice.
 */
#include <QCborMap>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QWebSocket>

#include "platform/async/task.h"
#include "platform/async/testing/fake_clock.h"
#include "platform/auth/auth.h"
#include "platform/docdb/wire_values.h"
#include "platform/remote/protocol/frame.h"
#include "server/server_fixture.h"

namespace qv::server::testing {
namespace {

using platform::remote::Reply;
using platform::remote::Request;

TEST(BackendServerProgram, AWriteOfOneAppReachesTheOtherAsALiveSnapshot) {
  ServerProcess server;
  ClientProcess coach(server.url());
  ClientProcess player(server.url());
  const Team team = makeTeam(coach, "coach@example.com");
  // The player gets into the team by the invite's code; a signed-up user outside the team is
  // refused, as the next test shows.
  const QString code = field(coach.ok(R"(call createInvite {"teamId":")" + team.id + R"(","role":"player"})"), "code");
  player.ok("signUp player@example.com password123");
  player.ok(R"(call redeemInvite {"code":")" + code + R"("})");

  // The listener is in place before the rename, so the second snapshot has to be pushed by the
  // server; the player asks for nothing in between.
  const QString teamListener = player.listen("teams/" + team.id);
  EXPECT_TRUE(player.snapshotHolding(teamListener, R"("name":"Otters")"));
  coach.ok("update teams/" + team.id + R"( {"name":"River Otters"})");
  EXPECT_TRUE(player.snapshotHolding(teamListener, R"("name":"River Otters")"));
}

TEST(BackendServerProgram, RulesAndRoleChecksRefuseAHostileAppAsInProcess) {
  ServerProcess server;
  ClientProcess coach(server.url());
  ClientProcess outsider(server.url());
  const Team team = makeTeam(coach, "coach@example.com");
  // Signed in but not a member, so the refusals come from the rules and the role check and not
  // from a missing sign-in.
  outsider.ok("signUp outsider@example.com password123");

  EXPECT_TRUE(outsider.run("get teams/" + team.id).startsWith("error permission-denied"));
  EXPECT_TRUE(
      outsider.run("update teams/" + team.id + R"( {"name":"Ours now"})").startsWith("error permission-denied"));
  // The same outsider tries the callable instead of the document, asking for an admin invite to a
  // team that isn't theirs.
  const QString invite = outsider.run(R"(call createInvite {"teamId":")" + team.id + R"(","role":"admin"})");
  EXPECT_TRUE(invite.startsWith("error permission-denied")) << invite.toStdString();
  // Read back as the coach to show that the refused update left the name alone.
  EXPECT_TRUE(coach.run("get teams/" + team.id).contains(R"("name":"Otters")"));
}

TEST(BackendServerProgram, SignInResetAndTokensGoOverTheConnectionAndBadTokensAreRefused) {
  ServerProcess server;
  ClientProcess app(server.url());
  const QString uid = app.ok("signUp keeper@example.com password123");
  // Taken before the sign-out below and used once while still good, so its later refusal can be
  // put down to the revocation.
  const QString revoked = app.ok("token");
  RawClient raw(server.url());
  const QString ownDoc = "users/" + uid;
  EXPECT_EQ(errorOf(raw.request("doc.get", pathBody(ownDoc), revoked)), "ok");

  // An ID token signed as the server's would be, issued two hours ago.
  platform::async::FakeClock past(std::chrono::system_clock::now() - std::chrono::hours(2));
  // A second Auth over the server's own accounts file, with the same sealing key and a clock two
  // hours back. Its token carries a signature the server accepts, which leaves the age as the
  // reason to refuse it.
  platform::auth::AuthOptions pastOptions;
  pastOptions.accountsPath = QDir(server.dataFolder()).filePath("accounts.sqlite");
  pastOptions.clock = &past;
  pastOptions.sealingKey = ServerProcess::sealingKey();
  platform::auth::Auth pastAuth(pastOptions);
  platform::async::waitFor(pastAuth.signInWithEmailAndPassword("keeper@example.com", "password123"));
  const QString expired = platform::async::waitFor(pastAuth.getIdToken());

  app.ok("signOut");                   // revokes the account's tokens issued so far
  app.ok("reset keeper@example.com");  // over the connection; the mail lands in the server's outbox
  EXPECT_EQ(QDir(QDir(server.dataFolder()).filePath("outbox")).entryList({"*.eml"}).size(), 1);
  // One token for each way to be bad: forged, expired and revoked. Each is tried on a document
  // read and on a callable, which report the refusal under different prefixes.
  for (const QString& token : {QStringLiteral("forged.token.value"), expired, revoked}) {
    EXPECT_EQ(errorOf(raw.request("doc.get", pathBody(ownDoc), token)), "remote/unauthenticated");
    QCborMap call;
    // The call carries a name and no arguments, yet the error is about the token.
    call.insert(QStringLiteral("n"), QStringLiteral("createTeam"));
    EXPECT_EQ(errorOf(raw.request("call", call, token)), "functions/unauthenticated");
  }
}

// On a server machine the backend's HTTP pages stand behind a proxy at the
// origin the settings name: the mails' links and the upload addresses start
// with it, and an app asks for it once connected, to show stored files.
TEST(BackendServerProgram, TheHttpOriginTheSettingsNameIsWhereItsPagesAreHandedOut) {
  QTemporaryDir folder;
  QTcpServer probe;
  // Port 0 lets the system pick a free port. The probe then closes so the server can take that
  // number, which has to be known beforehand because it is written into the settings.
  ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
  const quint16 httpPort = probe.serverPort();
  probe.close();
  const QByteArray settings =
      R"({"httpOrigin": "https://files.example.test/", "httpPort": )" + QByteArray::number(httpPort) + "}";
  ServerProcess server({"--settings", writeSettings(folder, settings)});
  ClientProcess app(server.url());
  const QString uid = app.ok("signUp keeper@example.com password123");
  // The settings name the origin with a trailing slash and it is handed out without one, so that
  // paths can be joined to it with a single slash.
  EXPECT_EQ(field(app.ok("call getFileStoreOrigin {}"), "origin"), "https://files.example.test");
  // The app asks for the origin on its own once connected, at a moment the test can't see, so it
  // is polled for instead of read once.
  EXPECT_TRUE(QTest::qWaitFor([&] { return app.ok("fileOrigin") == "https://files.example.test"; }, kWaitMs))
      << "the app shows stored files at the origin the server names";

  app.ok(R"(call sendPasswordReset {"email":"keeper@example.com","redirect":"/teams"})");
  const QDir outbox(QDir(server.dataFolder()).filePath("outbox"));
  const QStringList mails = outbox.entryList({"*.eml"}, QDir::Files);
  // The folder is new, so the one mail in it is the reset just asked for.
  ASSERT_EQ(mails.size(), 1);
  QFile mail(outbox.filePath(mails.front()));
  ASSERT_TRUE(mail.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(mail.readAll());
  EXPECT_TRUE(text.contains("https://files.example.test/auth/action?mode=resetPassword")) << text.toStdString();
  EXPECT_TRUE(text.contains("continueUrl=")) << "the way back into the app stays on the link";

  const QString teamId =
      field(app.ok(R"(call createTeam {"name":"Rovers","sport":"hockey","seasonName":"Spring"})"), "teamId");
  // The upload callable names its target by message and attachment id, so a message m1 holding
  // attachment a1, still uploading, is written first.
  app.ok("set teams/" + teamId + R"(/messages/m1 {"senderUid":")" + uid +
         R"(","senderName":"Unnamed player","text":"","createdAt":"ts:now","reactions":{},)"
         R"("attachments":[{"id":"a1","type":"file","status":"uploading","fileName":"Rota.pdf"}],)"
         R"("mentionedUids":[],"pinned":false})");
  const QString granted = app.ok(R"(call createChatFileUploadUrl {"teamId":")" + teamId +
                                 R"(","messageId":"m1","attachmentId":"a1","contentType":"application/pdf",)"
                                 R"("fileName":"Rota.pdf"})");
  EXPECT_TRUE(field(granted, "uploadUrl").startsWith("https://files.example.test/upload/")) << granted.toStdString();

  // Restarted behind another front door: the app, reconnected, follows it.
  writeSettings(folder,
                R"({"httpOrigin": "https://media.example.test", "httpPort": )" + QByteArray::number(httpPort) + "}");
  // The settings file was rewritten in place, so the restarted server reads the new origin from
  // the same path. The app process keeps running and has to replace the origin it already holds.
  server.restart();
  EXPECT_TRUE(QTest::qWaitFor([&] { return app.ok("fileOrigin") == "https://media.example.test"; }, kWaitMs))
      << "the origin the server names after the reconnection";
}

TEST(BackendServerProgram, ARestartedServerResumesListenersWithNoWriteLostOrDoubled) {
  ServerProcess server;
  ClientProcess coach(server.url());
  const Team team = makeTeam(coach, "coach@example.com");
  const QString unread = "teams/" + team.id + "/unread/" + team.adminUid;
  // Starts the count at a known 0: after one increment, 1 means applied once, 0 lost and 2
  // doubled.
  coach.ok("set " + unread + R"( {"count":0})");
  const QString listener = coach.listen(unread);
  ASSERT_TRUE(coach.snapshotHolding(listener, R"("count":0)"));

  server.stop();
  // With the server gone a read fails with an error instead of waiting for it to come back.
  EXPECT_TRUE(coach.run("get " + unread).startsWith("error unavailable"));
  // Sent without waiting for the answer, because no server is there to give one; the answer is
  // collected after the restart.
  const QString write = coach.send("increment " + unread + " count");
  // Started on its former port, since the app reconnects to the address it was given at its start.
  server.start(quint16(server.url().port()));
  EXPECT_TRUE(coach.answer(write).startsWith("ok"));
  // The listener was opened before the stop and is not opened again, so this snapshot shows that
  // the app resumed it by itself.
  EXPECT_TRUE(coach.snapshotHolding(listener, R"("count":1)"));
  EXPECT_EQ(coach.ok("get " + unread), R"({"count":1})");
  // The session outlived the restart: its refresh token still gets ID tokens.
  EXPECT_FALSE(coach.ok("freshToken").isEmpty());
}

// A commit that adds one to a document's count, under a write id.
QCborMap incrementCommit(const QString& path, const QString& writeId) {
  platform::docdb::WriteOp bump;
  bump.kind = platform::docdb::WriteOp::Kind::Update;
  bump.path = path;
  // An increment shows each time it is applied, where setting a fixed value twice would look the
  // same as once.
  bump.updates = {{platform::docdb::FieldPath("count"), platform::docdb::FieldValue::increment(qint64(1))}};
  QCborMap commit;
  commit.insert(QStringLiteral("w"), writeId);
  commit.insert(QStringLiteral("o"), platform::docdb::wire::encodeWrites({bump}));
  return commit;
}

TEST(BackendServerProgram, AWriteSentAgainUnderItsIdAppliesOnceAcrossARestart) {
  ServerProcess server;
  ClientProcess coach(server.url());
  const Team team = makeTeam(coach, "coach@example.com");
  const QString unread = "teams/" + team.id + "/unread/" + team.adminUid;
  coach.ok("set " + unread + R"( {"count":0})");
  const QString token = coach.ok("token");

  // The same commit under one id is sent three times: twice on one connection and once after a
  // restart.
  const QCborMap commit = incrementCommit(unread, QStringLiteral("write-1"));
  {
    RawClient raw(server.url());
    // Without an id a second write could not be told from the first.
    EXPECT_EQ(errorOf(raw.request("commit", incrementCommit(unread, QString()), token)), "remote/invalid-argument");
    EXPECT_EQ(errorOf(raw.request("commit", commit, token)), "ok");
    // A repeat is answered "ok" like the first, so an app that missed the first answer can send
    // again and carry on.
    EXPECT_EQ(errorOf(raw.request("commit", commit, token)), "ok");
  }
  // The ids have to outlast the process for the third send to be known; the server keeps them in a
  // file in its data folder.
  server.restart();
  RawClient raw(server.url());
  EXPECT_EQ(errorOf(raw.request("commit", commit, token)), "ok");
  // Three accepted sends leave 1, not 3.
  EXPECT_EQ(coach.ok("get " + unread), R"({"count":1})");
}

TEST(BackendServerProgram, AnotherKeyFileThanTheFirstStartsStopsTheServerWithTheReason) {
  ServerProcess server;
  // The data folder is locked by a running server. Without this stop the second program would fail
  // on the lock and not on the key.
  server.stop();
  QTemporaryDir keys;
  const QString otherKey = writeKeyFile(keys.filePath("other.key"), QByteArray(32, '\x01'));

  QProcess refused;
  refused.start(QStringLiteral(QV_BACKEND_PROGRAM), {"--data", server.dataFolder(), "--key-file", otherKey});
  ASSERT_TRUE(refused.waitForFinished(kWaitMs));
  // The program has to end by itself with this code; a server that started after all would run
  // into the wait above.
  EXPECT_EQ(refused.exitCode(), 2);
  const QString said = QString::fromUtf8(refused.readAllStandardError());
  EXPECT_TRUE(said.contains("the key file " + otherKey + " does not open the token-signing key")) << said.toStdString();
  // The reason goes to standard error, and a refused start prints nothing on standard output.
  EXPECT_TRUE(refused.readAllStandardOutput().isEmpty());

  // The accounts are untouched: the right key file still opens them.
  server.start(0);
  ClientProcess app(server.url());
  EXPECT_FALSE(app.ok("signUp keeper@example.com password123").isEmpty());
}

TEST(BackendServerProgram, ABundleIsAnsweredRequestByRequestAndAWriteRepeatedInItAppliesOnce) {
  ServerProcess server;
  ClientProcess coach(server.url());
  const Team team = makeTeam(coach, "coach@example.com");
  const QString unread = "teams/" + team.id + "/unread/" + team.adminUid;
  coach.ok("set " + unread + R"( {"count":0})");
  const QString token = coach.ok("token");

  RawClient raw(server.url());
  // The ids come back in the order of the requests. bundled-1 stands in the frame twice and counts
  // once, bundled-2 adds another, so the count goes 0, 1, 1, 2.
  const std::vector<quint64> ids = raw.sendBundle({{"commit", incrementCommit(unread, "bundled-1")},
                                                   {"commit", incrementCommit(unread, "bundled-1")},
                                                   {"commit", incrementCommit(unread, "bundled-2")},
                                                   {"doc.get", pathBody("teams/" + team.id + "/unread/someone")},
                                                   {"doc.get", pathBody(unread)}},
                                                  token);
  EXPECT_EQ(errorOf(raw.replyTo(ids[0])), "ok");
  EXPECT_EQ(errorOf(raw.replyTo(ids[1])), "ok");
  EXPECT_EQ(errorOf(raw.replyTo(ids[2])), "ok");
  // Another user's unread document is refused on its own; the writes before it and the read after
  // it still get their answers.
  EXPECT_EQ(errorOf(raw.replyTo(ids[3])), "docdb/permission-denied");
  // A read behind the writes of its frame sees them.
  const Reply read = raw.replyTo(ids[4]);
  const platform::docdb::DocumentPtr seen = platform::docdb::wire::decodeDocument(read.body.value(QStringLiteral("v")));
  ASSERT_TRUE(seen);
  const platform::docdb::Value* count = platform::docdb::lookupField(seen->data, platform::docdb::FieldPath("count"));
  ASSERT_TRUE(count);
  EXPECT_EQ(count->toInteger(), 2);
  // Read again over another connection, to show the writes were stored and not just visible within
  // the bundle.
  EXPECT_EQ(coach.ok("get " + unread), R"({"count":2})");
}

TEST(BackendServerProgram, AHostileBundleIsRefusedWholeBeforeAnyOfItRuns) {
  ServerProcess server;
  ClientProcess coach(server.url());
  const Team team = makeTeam(coach, "coach@example.com");
  const QString unread = "teams/" + team.id + "/unread/" + team.adminUid;
  coach.ok("set " + unread + R"( {"count":0})");
  const QString token = coach.ok("token");
  // A valid write that leads the first three bundles. If the server ran members as it read them,
  // this one would be applied before the bad member was reached and the count would leave 0.
  const QByteArray write =
      platform::remote::encodeRequest(Request{1, "commit", std::nullopt, incrementCommit(unread, "w")});
  const QByteArray ownToken = platform::remote::encodeRequest(Request{2, "doc.get", token, pathBody(unread)});

  // A map with a single entry, too little to be a request.
  QCborMap noOp;
  noOp.insert(QStringLiteral("i"), 2);
  const std::vector<QByteArray> hostile{
      platform::remote::bundleRequests(token, {write, noOp.toCborValue().toCbor()}),  // a malformed member
      platform::remote::bundleRequests(token, {write, QCborValue(7).toCbor()}),       // a member that is no request
      platform::remote::bundleRequests(token, {write, ownToken}),                     // a member with its own token
      QByteArray("\x80"),                                                             // an empty bundle
  };
  for (const QByteArray& frame : hostile) {
    // A new connection for each frame, because the server is expected to close the one that sent
    // it.
    RawClient raw(server.url());
    raw.socket().sendBinaryMessage(frame);
    EXPECT_TRUE(raw.closedByTheServer()) << frame.toHex().toStdString();
    EXPECT_EQ(raw.socket().closeCode(), QWebSocketProtocol::CloseCodeProtocolError);
  }
  // Past the count a frame may bundle, though within the cap.
  QByteArray tooMany("\x99\x04\x02\xf6");
  // The frame is put together by hand, with one small read for each id from 1 to 1025, each well
  // formed by itself.
  for (quint64 id = 1; id <= 1025; ++id)
    tooMany += platform::remote::encodeRequest(Request{id, "doc.get", std::nullopt, pathBody("users/nobody")});
  RawClient raw(server.url());
  raw.socket().sendBinaryMessage(tooMany);
  EXPECT_TRUE(raw.closedByTheServer());
  // Still 0 after all the refused frames, so none of the writes in them ran.
  EXPECT_EQ(coach.ok("get " + unread), R"({"count":0})");
}

TEST(BackendServerProgram, ARequestPastTheCapIsRefusedBeforeItIsBuffered) {
  QTemporaryDir settingsFolder;
  const QString settings = settingsFolder.filePath("settings.json");
  QFile file(settings);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // Sets the cap to 64 KiB for this server, so a frame of 1 MiB is 16 times too large.
  file.write(R"({"maxRequestBytes": 65536})");
  file.close();
  ServerProcess server({"--settings", settings});

  RawClient greedy(server.url());
  greedy.socket().sendBinaryMessage(QByteArray(1024 * 1024, 'x'));
  EXPECT_TRUE(QTest::qWaitFor([&] { return greedy.socket().state() == QAbstractSocket::UnconnectedState; }, kWaitMs));
  // The frame is no valid request either, so a close for its size and not for a protocol error
  // shows that the size was judged first.
  EXPECT_EQ(greedy.socket().closeCode(), QWebSocketProtocol::CloseCodeTooMuchData);

  RawClient next(server.url());
  // The server goes on serving others: this request without a token gets an ordinary answer from
  // the rules, not a closed connection.
  EXPECT_EQ(errorOf(next.request("doc.get", pathBody("users/nobody"))), "docdb/permission-denied");
}

}  // namespace
}  // namespace qv::server::testing
