// End to end over the server transport: a message one device sends reaches
// another user's live thread, with the chat's unread flag and a push.
#include <gtest/gtest.h>
#include <QTest>

#include "backend/chat/chat_fixture.h"
#include "features/chat/data/message_repository.h"
#include "platform/docdb/database.h"
#include "platform/messaging/local_messaging.h"
#include "platform/testing/harness/other_device.h"

namespace qv::chat::testing {
namespace {

using platform::testing::Recorder;

// Stands in for the permission prompt and grants it at once, so getToken needs no user.
platform::async::Task<bool> allowNotifications() { co_return true; }

class MessageDeliveryTest : public ChatFixture {
 protected:
  MessageDeliveryTest() : ChatFixture(true) {}
};

TEST_F(MessageDeliveryTest, AMessageFromAnotherDeviceArrivesLiveWithItsUnreadFlagAndPush) {
  // ada's installation registers its token over her connection when she signs in.
  platform::messaging::LocalMessaging installation(QString(), &allowNotifications);
  const QString token = harness.await(installation.getToken());
  harness.signIn("ada");
  // Puts this one token in the list on ada's user document, replacing whatever the field held.
  harness.await(harness.trusted().doc("users/" + uid("ada")).update({{"fcmTokens", docdb::Array{token}}}));
  const MessageThread team = MessageThread::ofTeam("t1");
  Recorder<std::vector<Message>> thread(
      MessageRepository(harness.database()).threadQuery(team).snapshots().map([](const auto& snapshot) {
        return snapshot.records();
      }));
  // The flag has a document per user under the team, so this follows ada's alone.
  Recorder<docdb::DocumentSnapshot> unread(harness.database().doc("teams/t1/unread/" + uid("ada")).snapshots());
  Recorder<platform::messaging::PushMessage> pushes(installation.onMessage());
  // Both streams must have delivered a first snapshot before bob sends. What follows is then a
  // live change, and the calls to back() below have a value to return.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !thread.values.empty() && !unread.values.empty(); }, 10000));

  platform::testing::OtherDevice bobsPhone(harness, "bob");
  // The message is written through the other device's own database, so ada's recorders can learn
  // of it only by way of the server.
  const QString sent = platform::async::waitFor(
      MessageRepository(bobsPhone.database()).addMessage(team, messageBy("bob", "Parking is full, use the back lot")));

  // Message, flag and push arrive independently, so each gets its own wait of up to ten seconds.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !thread.values.back().empty(); }, 10000));
  EXPECT_EQ(thread.values.back().front().id, sent);
  EXPECT_EQ(thread.values.back().front().text, "Parking is full, use the back lot");
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        // The field can be missing in the early snapshots, which gives a null pointer, so the wait
        // goes on until it exists and is true.
        const docdb::Value* chat = unread.values.back().get("chat");
        return chat && chat->toBool();
      },
      10000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !pushes.values.empty(); }, 10000));
  EXPECT_EQ(pushes.values.front().data.value("type"), "chat_message");
  EXPECT_EQ(pushes.values.front().data.value("teamId"), "t1");
  // The body is the sender's name, a colon and the message's text.
  EXPECT_EQ(pushes.values.front().notification->body, "Bob: Parking is full, use the back lot");
}

}  // namespace
}  // namespace qv::chat::testing
