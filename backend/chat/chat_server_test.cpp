// createConversation and the keeper of summaries, unread flags and pushes.
#include <gtest/gtest.h>

#include "backend/chat/chat_fixture.h"
#include "backend/chat/message_keeper.h"
#include "backend/core/follow_again.h"
#include "backend/core/local_backend.h"
#include "core/backend/backend_app.h"
#include "core/records/record.h"
#include "features/chat/models/conversation.h"
#include "platform/docdb/database.h"
#include "platform/functions/functions.h"

namespace qv::chat::testing {
namespace {

using platform::testing::codeOf;

class ChatServerTest : public ChatFixture {
 protected:
  QVariantMap create(const QVariantMap& request) {
    return harness.await(harness.functions().httpsCallable("createConversation").call(request));
  }
  QString createCode(const QVariantMap& request) {
    return codeOf([&] { create(request); });
  }
  Conversation stored(const QString& id) {
    const docdb::DocumentSnapshot doc = seed.get("conversations/" + id);
    return core::fromData<Conversation>(doc.data(), doc.id());
  }
  QStringList pushTypes(const char* name) {
    QStringList types;
    for (const auto& push : inboxes[QString::fromLatin1(name)].received) types << push.data.value("type");
    return types;
  }
};

TEST_F(ChatServerTest, ADirectConversationIsMadeOnceWithTheParticipantsCopied) {
  seed.user(uid("bob"),
            {{"displayName", "Bob"}, {"photoURL", "https://photos.example/bob.jpg"}, {"teamIds", docdb::Array{"t1"}}});
  const QString id = create({{"otherUids", QStringList{uid("bob")}}}).value("conversationId").toString();
  ASSERT_FALSE(id.isEmpty());
  const Conversation made = stored(id);
  EXPECT_EQ(made.participantUids, (QList<QString>{uid("ada"), uid("bob")}));
  ASSERT_EQ(made.participants.size(), 2);
  EXPECT_EQ(made.participants[1].displayName, "Bob");
  EXPECT_EQ(made.participants[1].photoUrl, "https://photos.example/bob.jpg");
  EXPECT_FALSE(made.isGroup);
  EXPECT_EQ(made.createdBy, uid("ada"));
  EXPECT_TRUE(made.dateOfLastMessage.has_value()) << "listed by it";

  EXPECT_EQ(create({{"otherUids", QStringList{uid("bob"), uid("ada")}}}).value("conversationId"), id)
      << "the same two people, the caller named too";
  harness.signIn("bob");
  EXPECT_EQ(create({{"otherUids", QStringList{uid("ada")}}}).value("conversationId"), id) << "asked the other way";
}

TEST_F(ChatServerTest, AGroupTakesItsNameAndPeopleFromSeveralTeams) {
  const QString id = create({{"otherUids", QStringList{uid("bob"), uid("dee")}}, {"groupName", "  Carpool  "}})
                         .value("conversationId")
                         .toString();
  const Conversation group = stored(id);
  EXPECT_TRUE(group.isGroup);
  EXPECT_EQ(group.groupName, "Carpool");
  EXPECT_EQ(group.participantUids.size(), 3);
  EXPECT_NE(create({{"otherUids", QStringList{uid("bob"), uid("dee")}}}).value("conversationId"), id)
      << "groups are not looked up";
}

TEST_F(ChatServerTest, OnlyPeopleSharingATeamAndNotBlockedCanBeMessaged) {
  EXPECT_EQ(createCode({{"otherUids", QStringList{uid("eve")}}}), "permission-denied") << "no shared team";
  harness.signIn("bob");
  EXPECT_EQ(createCode({{"otherUids", QStringList{uid("dee")}}}), "permission-denied") << "teams apart";
  EXPECT_EQ(createCode({{"otherUids", QStringList{uid("cy"), uid("dee")}}}), "permission-denied") << "one of a group";
  // A stale teamIds entry does not make a member.
  seed.user(uid("eve"), {{"teamIds", docdb::Array{"t1", "a/b"}}});
  harness.signIn("eve");
  EXPECT_EQ(createCode({{"otherUids", QStringList{uid("bob")}}}), "permission-denied");

  seed.user(uid("cy"),
            {{"displayName", "Cy"}, {"teamIds", docdb::Array{"t1"}}, {"blockedUids", docdb::Array{uid("bob")}}});
  harness.signIn("bob");
  EXPECT_EQ(createCode({{"otherUids", QStringList{uid("cy")}}}), "permission-denied") << "blocked by them";
  harness.signIn("cy");
  EXPECT_EQ(createCode({{"otherUids", QStringList{uid("bob")}}}), "permission-denied") << "blocked them";

  EXPECT_EQ(createCode({{"otherUids", QStringList{}}}), "invalid-argument");
  EXPECT_EQ(createCode({{"otherUids", QStringList{uid("cy")}}}), "invalid-argument") << "only the caller";
  EXPECT_EQ(createCode({{"otherUids", QStringList{"x/y"}}}), "invalid-argument");
  EXPECT_EQ(createCode({{"otherUids", QStringList{uid("ada"), uid("bob")}}, {"groupName", QString(51, 'g')}}),
            "invalid-argument");
  harness.signOut();
  EXPECT_EQ(createCode({{"otherUids", QStringList{uid("ada")}}}), "unauthenticated");
}

TEST_F(ChatServerTest, ATeamMessageMarksTheOtherMembersUnreadAndPushesThem) {
  seed.user(uid("cy"), {{"displayName", "Cy"},
                        {"teamIds", docdb::Array{"t1"}},
                        {"fcmTokens", docdb::Array{token("cy")}},
                        {"blockedUids", docdb::Array{uid("dee")}}});
  harness.signIn("bob");
  Message message = messageBy("bob", "@Ada bring the   cones");
  message.mentionedUids = {uid("ada")};
  post(MessageThread::ofTeam("t1"), message);

  for (const char* name : {"ada", "cy"})
    EXPECT_EQ(seed.get("teams/t1/unread/" + uid(name)).data(), (docdb::Map{{"chat", true}})) << name;
  EXPECT_FALSE(seed.get("teams/t1/unread/" + uid("bob")).exists()) << "the sender";
  EXPECT_FALSE(seed.get("teams/t2/unread/" + uid("dee")).exists()) << "another team";
  EXPECT_EQ(pushTypes("ada"), QStringList{"chat_mention"});
  EXPECT_EQ(pushTypes("cy"), QStringList{"chat_message"});
  EXPECT_TRUE(pushTypes("bob").isEmpty());
  EXPECT_TRUE(pushTypes("dee").isEmpty());
  const auto& push = inboxes["cy"].received.front();
  EXPECT_EQ(push.data.value("teamId"), "t1");
  EXPECT_EQ(push.notification->title, "Otters");
  EXPECT_EQ(push.notification->body, "Bob: @Ada bring the cones");

  // A member who blocked the sender still sees the flag, but gets no push.
  seed.user(uid("cy"), {{"displayName", "Cy"},
                        {"teamIds", docdb::Array{"t1"}},
                        {"fcmTokens", docdb::Array{token("cy")}},
                        {"blockedUids", docdb::Array{uid("bob")}}});
  seed.set("teams/t1/unread/" + uid("cy"), {{"chat", false}});
  post(MessageThread::ofTeam("t1"), messageBy("bob", "Again"));
  EXPECT_EQ(seed.get("teams/t1/unread/" + uid("cy")).data(), (docdb::Map{{"chat", true}}));
  EXPECT_EQ(pushTypes("cy").size(), 1);
}

TEST_F(ChatServerTest, AConversationMessageKeepsTheSummaryAndPushesTheOthers) {
  const QString id = create({{"otherUids", QStringList{uid("bob"), uid("dee")}}, {"groupName", "Carpool"}})
                         .value("conversationId")
                         .toString();
  harness.advance(std::chrono::minutes(5));
  harness.signIn("bob");
  post(MessageThread::ofConversation(id), messageBy("bob", "Leaving at 5"));

  const Conversation summary = stored(id);
  EXPECT_EQ(summary.lastMessage, "Leaving at 5");
  EXPECT_EQ(summary.lastMessageSenderUid, uid("bob"));
  EXPECT_EQ(summary.dateOfLastMessage, seed.now()) << "the server's time";
  EXPECT_EQ(summary.participantsSeen,
            (std::map<QString, bool>{{uid("ada"), false}, {uid("bob"), true}, {uid("dee"), false}}));
  for (const char* name : {"ada", "dee"}) {
    ASSERT_EQ(inboxes[name].received.size(), 1) << name;
    EXPECT_EQ(inboxes[name].received.front().data.value("type"), "direct_message");
    EXPECT_EQ(inboxes[name].received.front().data.value("conversationId"), id);
    EXPECT_EQ(inboxes[name].received.front().notification->title, "Carpool");
    EXPECT_EQ(inboxes[name].received.front().notification->body, "Bob: Leaving at 5");
  }
  EXPECT_TRUE(inboxes["bob"].received.isEmpty());

  Message photo = messageBy("bob", "");
  photo.attachments = {MessageAttachment{.id = "a1", .type = AttachmentType::image}};
  post(MessageThread::ofConversation(id), photo);
  EXPECT_EQ(stored(id).lastMessage, "Sent an attachment");
}

TEST_F(ChatServerTest, TheKeeperFollowsADaysMessagesAcrossItsHourlyRenewals) {
  harness.signIn("bob");
  post(MessageThread::ofTeam("t1"), messageBy("bob", "Before the renewal"));
  harness.advance(std::chrono::hours(2));
  post(MessageThread::ofTeam("t1"), messageBy("bob", "Renews the listener"));
  post(MessageThread::ofTeam("t1"), messageBy("bob", "After it", 1));
  EXPECT_EQ(pushTypes("cy").size(), 3) << "each once";

  seed.set("teams/t1/unread/" + uid("cy"), {{"chat", false}});
  EXPECT_EQ(platform::testing::codeOf([&] {
              post(MessageThread::ofTeam("t1"), messageBy("bob", "From a clock two days behind", -2 * 86400));
            }),
            "permission-denied")
      << "a device's clock far off is refused before the keeper sees it";
  EXPECT_EQ(seed.get("teams/t1/unread/" + uid("cy")).data(), (docdb::Map{{"chat", false}}));
  EXPECT_EQ(pushTypes("cy").size(), 3);
}

TEST_F(ChatServerTest, AFailedFeedIsFollowedAgainAndAnnouncesWhatItMissed) {
  harness.signIn("bob");
  harness.settle();
  harness.trusted().faults().failNext(QStringLiteral("messages"), 1, docdb::ErrorCode::Unavailable);
  post(MessageThread::ofTeam("t1"), messageBy("bob", "Sent while the feed fails"));
  EXPECT_TRUE(pushTypes("cy").isEmpty());
  harness.advance(backend::FollowAgain::kFirstPause);
  EXPECT_EQ(pushTypes("cy").size(), 1) << "caught up";
  post(MessageThread::ofTeam("t1"), messageBy("bob", "Sent after it", 1));
  EXPECT_EQ(pushTypes("cy").size(), 2) << "followed again, and the first not twice";
}

TEST_F(ChatServerTest, TheKeeperRemembersADaysMessagesAndNoMore) {
  // A keeper of the test's own beside the backend's, so what it holds can be read.
  backend::chat::MessageKeeper keeper(harness.app().backend().services());
  harness.signIn("bob");
  for (int i = 0; i < 5; ++i) post(MessageThread::ofTeam("t1"), messageBy("bob", "Early", i));
  EXPECT_EQ(keeper.remembered(), 5);
  harness.advance(std::chrono::hours(25));
  post(MessageThread::ofTeam("t1"), messageBy("bob", "A day later"));
  EXPECT_EQ(keeper.remembered(), 1);
}

}  // namespace
}  // namespace qv::chat::testing
