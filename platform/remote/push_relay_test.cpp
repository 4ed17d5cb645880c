#include <gtest/gtest.h>
#include <QTest>

#include "platform/messaging/messaging_error.h"
#include "platform/remote/loopback_fixture.h"
#include "platform/testing/support/stream_recorder.h"

namespace qv::platform::remote::testing {
namespace {

using async::waitFor;

messaging::PushMessage reminder() {
  messaging::PushMessage message;
  message.notification = messaging::PushNotification{QStringLiteral("Otters"), QStringLiteral("Are you in?")};
  message.data = {{QStringLiteral("type"), QStringLiteral("rsvp_reminder")}, {QStringLiteral("teamId"), "t1"}};
  return message;
}

QString registration(LoopbackApp& app, const char* op, const QString& token) {
  QCborMap body;
  body.insert(QStringLiteral("token"), token);
  try {
    waitFor(app.channel.call(QString::fromLatin1(op), body, Credentials::Caller));
  } catch (const RemoteError& error) {
    return error.code();
  }
  return QStringLiteral("ok");
}

class PushRelayTest : public ::testing::Test {
 protected:
  PushRelayTest() {
    waitFor(player.accounts->createUserWithEmailAndPassword("player@example.com", "password123"));
    waitFor(outsider.accounts->createUserWithEmailAndPassword("outsider@example.com", "password123"));
    token = waitFor(player.installation->getToken());
  }

  // Waits until the server's gateway knows the token (registration is a
  // background step of the app).
  bool registered() {
    return QTest::qWaitFor([&] { return server.push.isRegistered(token); }, 10000);
  }

  LoopbackServer server;
  LoopbackApp player{server.endpoint->url(), server.clock};
  LoopbackApp outsider{server.endpoint->url(), server.clock};
  QString token;
};

TEST_F(PushRelayTest, APushTheServerSendsReachesTheAppHoldingTheToken) {
  ASSERT_TRUE(registered());
  platform::testing::Recorder<messaging::PushMessage> received(player.installation->onMessage());
  const QString id = server.push.send(token, reminder());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !received.values.empty(); }, 10000));
  const messaging::PushMessage& got = received.values.front();
  EXPECT_EQ(got.messageId, id);
  EXPECT_EQ(got.notification, reminder().notification);
  EXPECT_EQ(got.data, reminder().data);
}

TEST_F(PushRelayTest, AnotherAccountCanNeitherTakeNorDropTheToken) {
  ASSERT_TRUE(registered());
  EXPECT_EQ(registration(outsider, "push.register", token), "permission-denied");
  EXPECT_EQ(registration(outsider, "push.unregister", token), "permission-denied");
  waitFor(outsider.accounts->signOut());
  EXPECT_EQ(registration(outsider, "push.register", token), "unauthenticated");
  EXPECT_EQ(registration(outsider, "push.unregister", token), "permission-denied");
  EXPECT_TRUE(server.push.isRegistered(token));
}

// An app that is off keeps its token known, so the backend does not drop it
// from the user's fcmTokens; a push meanwhile is lost, as for a device that
// is off. Signing out and letting the token go ends it for good.
TEST_F(PushRelayTest, TheTokenOutlivesTheConnectionUntilTheAppLetsItGo) {
  ASSERT_TRUE(registered());
  {
    LoopbackApp again{server.endpoint->url(), server.clock};
    EXPECT_EQ(registration(again, "push.register", token), "unauthenticated");
    waitFor(again.accounts->signInWithEmailAndPassword("player@example.com", "password123"));
    EXPECT_EQ(registration(again, "push.register", token), "ok");
  }
  EXPECT_TRUE(QTest::qWaitFor([&] { return server.endpoint->connectionCount() == 2; }, 10000));
  EXPECT_TRUE(server.push.isRegistered(token));

  waitFor(player.accounts->signOut());
  waitFor(player.installation->deleteToken());  // sent signed out, on the connection that registered it
  EXPECT_TRUE(QTest::qWaitFor([&] { return !server.push.isRegistered(token); }, 10000));
  EXPECT_THROW(server.push.send(token, reminder()), messaging::MessagingError);
}

// A token whose app has been away (signed out offline, its token deleted)
// is let go after the lifetime, and another user may then take it; a token
// an app holds on its connection never lapses.
TEST_F(PushRelayTest, ATokenNoAppHoldsExpiresAndAnotherUserMayThenTakeIt) {
  ASSERT_TRUE(registered());
  const QString departed = QStringLiteral("token-of-a-departed-app");
  {
    LoopbackApp away{server.endpoint->url(), server.clock};
    waitFor(away.accounts->createUserWithEmailAndPassword("away@example.com", "password123"));
    ASSERT_EQ(registration(away, "push.register", departed), "ok");
  }
  ASSERT_TRUE(QTest::qWaitFor([&] { return server.endpoint->connectionCount() == 2; }, 10000));
  server.clock.advance(std::chrono::hours(24 * 29));
  EXPECT_EQ(registration(outsider, "push.register", departed), "permission-denied");
  EXPECT_TRUE(server.push.isRegistered(departed));

  server.clock.advance(std::chrono::hours(24 * 2));
  EXPECT_EQ(registration(outsider, "push.register", QStringLiteral("outsider-token")), "ok");
  EXPECT_FALSE(server.push.isRegistered(departed));
  EXPECT_TRUE(server.push.isRegistered(token)) << "held by the player's connection";
  EXPECT_EQ(registration(outsider, "push.register", departed), "ok");
  EXPECT_EQ(registration(player, "push.register", departed), "permission-denied");
}

}  // namespace
}  // namespace qv::platform::remote::testing
