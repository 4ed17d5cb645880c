/*
 * Tests LocalMessaging against a gateway of its own, with a scripted permission answer in place of
 * the dialog. Pushes are queued by send and delivered when the event loop runs, so tests call
 * processEvents before looking at what arrived. Token announcements and opened notifications are
 * expected without that step. Most clients use an empty state file path and stay in memory; the
 * tests on persistence use a file in a temporary folder.
 */
#include "platform/messaging/local_messaging.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "platform/messaging/messaging_error.h"

namespace qv::platform::messaging {
namespace {

using async::waitFor;

// The message id and sent time are left empty here; the delivered copy is expected to carry both.
PushMessage chatPush() {
  return PushMessage{
      {}, PushNotification{"Hawks", "Sam: see you at 6"}, {{"type", "chat_message"}, {"teamId", "t1"}}, {}};
}

// Records what one installation's streams deliver.
struct Received {
  // The listeners capture this, so a Received must stay where it was built. The subscriptions are
  // declared after the vectors they fill, so they start later and end earlier.
  explicit Received(const MessagingClient& client)
      : front(client.onMessage().listen([this](const PushMessage& m) { messages.push_back(m); })),
        refresh(client.onTokenRefresh().listen([this](const QString& t) { tokens.push_back(t); })) {}
  std::vector<PushMessage> messages;
  std::vector<QString> tokens;
  async::Subscription front;
  async::Subscription refresh;
};

class LocalMessagingTest : public ::testing::Test {
 protected:
  // Builds a prompt that answers at once and counts how often it was asked, in the fixture's
  // m_prompts.
  LocalMessaging::PermissionPrompt answer(bool allowed) {
    return [this, allowed]() -> async::Task<bool> {
      ++m_prompts;
      co_return allowed;
    };
  }
  // Runs the event loop once after sending, so the push has reached its listeners on return.
  QString sendAndDeliver(const QString& token, const PushMessage& message) {
    const QString id = m_gateway.send(token, message);
    QCoreApplication::processEvents();
    return id;
  }
  void expectNotRegistered(const QString& token) {
    try {
      m_gateway.send(token, chatPush());
      ADD_FAILURE() << "the token is still registered";
    } catch (const MessagingError& error) {
      EXPECT_EQ(error.code(), "registration-token-not-registered");
    }
  }

  // A fixture member, so it outlives the clients made in the test bodies, whose destructors detach
  // from it.
  PushGateway m_gateway;
  int m_prompts = 0;
};

TEST_F(LocalMessagingTest, APushReachesOnlyTheInstallationHoldingTheToken) {
  LocalMessaging alice({}, answer(true), m_gateway);
  LocalMessaging bob({}, answer(true), m_gateway);
  Received aliceGot(alice), bobGot(bob);
  const QString aliceToken = waitFor(alice.getToken());
  waitFor(bob.getToken());
  // 43 characters is the length of 32 bytes in unpadded base64: 256 bits at 6 per character,
  // rounded up.
  EXPECT_EQ(aliceToken.size(), 43);
  EXPECT_NE(aliceToken, waitFor(bob.getToken()));

  const QString id = m_gateway.send(aliceToken, chatPush());
  EXPECT_TRUE(aliceGot.messages.empty()) << "delivery waits for the event loop";
  QCoreApplication::processEvents();

  ASSERT_EQ(aliceGot.messages.size(), 1u);
  const PushMessage& got = aliceGot.messages[0];
  EXPECT_EQ(got.messageId, id);
  EXPECT_EQ(got.notification, chatPush().notification);
  EXPECT_EQ(got.data, chatPush().data);
  EXPECT_TRUE(got.sentTime.isValid());
  EXPECT_TRUE(bobGot.messages.empty());
}

TEST_F(LocalMessagingTest, SendingToAnUnknownOrEmptyTokenFails) {
  expectNotRegistered("never-issued");
  try {
    m_gateway.send("", chatPush());
    FAIL();
  } catch (const MessagingError& error) {
    EXPECT_EQ(error.code(), "invalid-argument");
  }
}

TEST_F(LocalMessagingTest, ARefreshedTokenIsAnnouncedAndTheOldOneStopsReceiving) {
  LocalMessaging client({}, answer(true), m_gateway);
  Received got(client);
  const QString first = waitFor(client.getToken());
  const QString second = client.refreshToken();

  // The first token is announced too, because getToken issues it the same way refreshToken does.
  EXPECT_EQ(got.tokens, (std::vector<QString>{first, second}));
  EXPECT_EQ(waitFor(client.getToken()), second);
  expectNotRegistered(first);
  sendAndDeliver(second, chatPush());
  EXPECT_EQ(got.messages.size(), 1u);
}

TEST_F(LocalMessagingTest, ADeletedTokenTakesNoPushesAndTheNextTokenIsNew) {
  LocalMessaging client({}, answer(true), m_gateway);
  Received got(client);
  const QString first = waitFor(client.getToken());
  // Accepted while the token was valid, yet it must be dropped: the token is gone by the time the
  // event loop would deliver it.
  m_gateway.send(first, chatPush());  // queued, then the token goes
  waitFor(client.deleteToken());
  QCoreApplication::processEvents();
  EXPECT_TRUE(got.messages.empty());
  expectNotRegistered(first);

  const QString next = waitFor(client.getToken());
  EXPECT_NE(next, first);
  EXPECT_EQ(got.tokens.back(), next);
}

TEST_F(LocalMessagingTest, PermissionIsAskedOnceAndRemembered) {
  LocalMessaging allowing({}, answer(true), m_gateway);
  EXPECT_EQ(waitFor(allowing.getNotificationSettings()), AuthorizationStatus::notDetermined);
  EXPECT_EQ(waitFor(allowing.requestPermission()), AuthorizationStatus::authorized);
  EXPECT_EQ(waitFor(allowing.requestPermission()), AuthorizationStatus::authorized);
  // The second request was answered from the recorded choice, so the count stays at 1. It is
  // checked before the refusing client below adds its own prompt.
  EXPECT_EQ(m_prompts, 1);

  LocalMessaging refusing({}, answer(false), m_gateway);
  EXPECT_EQ(waitFor(refusing.requestPermission()), AuthorizationStatus::denied);
  EXPECT_EQ(waitFor(refusing.getNotificationSettings()), AuthorizationStatus::denied);
}

TEST_F(LocalMessagingTest, TokenAndPermissionLastAcrossRunsInAnOwnerOnlyFile) {
  QTemporaryDir dir;
  const QString stateFile = dir.filePath("messaging.json");
  QString token;
  {
    LocalMessaging first(stateFile, answer(true), m_gateway);
    waitFor(first.requestPermission());
    token = waitFor(first.getToken());
  }
  expectNotRegistered(token);  // nobody runs with it now
  // The mask covers QFile's group (0x0070) and other (0x0007) permission bits, leaving the owner's
  // bits out of the check.
  EXPECT_EQ(QFile::permissions(stateFile) & 0x0077, 0);

  // This prompt would refuse, so the authorized status below has to come from the file.
  LocalMessaging again(stateFile, answer(false), m_gateway);
  Received got(again);
  EXPECT_EQ(waitFor(again.getNotificationSettings()), AuthorizationStatus::authorized);
  EXPECT_EQ(waitFor(again.getToken()), token);
  sendAndDeliver(token, chatPush());
  EXPECT_EQ(got.messages.size(), 1u) << "the returning installation receives without asking for a token";
  // A token restored from the file is attached but not announced, since it is not new.
  EXPECT_TRUE(got.tokens.empty());
}

TEST_F(LocalMessagingTest, AnUnreadableStateFileStartsANewInstallation) {
  QTemporaryDir dir;
  const QString stateFile = dir.filePath("messaging.json");
  QFile file(stateFile);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // The object is cut off before its closing brace, so it does not parse and the client keeps its
  // defaults: no token and an undecided permission.
  file.write("{\"token\": 5");
  file.close();
  LocalMessaging client(stateFile, answer(true), m_gateway);
  EXPECT_EQ(waitFor(client.getNotificationSettings()), AuthorizationStatus::notDetermined);
  EXPECT_EQ(waitFor(client.getToken()).size(), 43);
}

TEST_F(LocalMessagingTest, TheLaunchMessageIsAnsweredOnceAndOpenedNotificationsAreStreamed) {
  LocalMessaging client({}, answer(true), m_gateway, chatPush());
  EXPECT_EQ(waitFor(client.getInitialMessage()), chatPush());
  // The first call emptied the stored launch message, so a second one finds nothing.
  EXPECT_EQ(waitFor(client.getInitialMessage()), std::nullopt);

  std::vector<PushMessage> opened;
  // Listening starts before the notification is opened, and the message is expected without
  // running the event loop.
  auto subscription = client.onMessageOpenedApp().listen([&](const PushMessage& m) { opened.push_back(m); });
  client.openNotification(chatPush());
  EXPECT_EQ(opened, std::vector<PushMessage>{chatPush()});
}

}  // namespace
}  // namespace qv::platform::messaging
