// The conversation repository against the in-memory database and the
// chat's server side.
#include <gtest/gtest.h>

#include "backend/chat/chat_fixture.h"
#include "features/chat/data/conversation_repository.h"
#include "platform/docdb/database.h"
#include "platform/functions/functions.h"

namespace qv::chat::testing {
namespace {

using platform::testing::Recorder;

// Gives each test a repository over the harness's database and functions, with the harness
// deciding who is signed in and what time it is.
class ConversationRepositoryTest : public ChatFixture {
 protected:
  // Building one per call costs nothing, since a repository holds just two pointers and the state
  // lives in the harness.
  ConversationRepository repository() { return ConversationRepository(harness.database(), harness.functions()); }
};

TEST_F(ConversationRepositoryTest, MarkingReadTouchesOnlyTheCallersOwnEntries) {
  const QString id = harness.await(repository().createConversation(std::nullopt, {uid("bob")}));
  harness.signIn("bob");
  post(MessageThread::ofConversation(id), messageBy("bob", "Ride?"));
  harness.signIn("ada");
  // Bob's mark lies 60 seconds before the present test time. The clock then moves on by 30, so the
  // same instant is checked below as 90 seconds before now.
  const docdb::Value bobsReadAt = teams::testing::stamp(seed.now().addSeconds(-60));
  // The uid is a path segment of its own, so the update sets bob's entry inside each map and
  // leaves the map's other entries.
  docdb::FieldUpdates bobsMarks{{docdb::FieldPath{"lastReadAt", uid("bob")}, bobsReadAt},
                                {docdb::FieldPath{"participantsSeen", uid("bob")}, false}};
  // Written straight to the document, because markRead would store seen as true with the server's
  // time, and the check needs a false flag and a distinct time.
  harness.await(harness.trusted().doc("conversations/" + id).update(std::move(bobsMarks)));
  harness.advance(std::chrono::seconds(30));

  harness.await(repository().markRead(id, uid("ada")));
  const Conversation read = core::fromData<Conversation>(seed.get("conversations/" + id).data(), id);
  EXPECT_EQ(read.participantsSeen, (std::map<QString, bool>{{uid("ada"), true}, {uid("bob"), false}}));
  EXPECT_EQ(read.lastReadAt.at(uid("ada")), seed.now()) << "the server's time";
  EXPECT_EQ(read.lastReadAt.at(uid("bob")), seed.now().addSeconds(-90)) << "untouched";
}

TEST_F(ConversationRepositoryTest, MyConversationsListTheLatestFirstAndAGoneOneReadsAsNone) {
  // Recording starts before either conversation exists, so the lists checked below must come from
  // live updates.
  Recorder<std::vector<Conversation>> mine(repository().myConversations(uid("ada")));
  const QString withBob = harness.await(repository().createConversation(std::nullopt, {uid("bob")}));
  // A minute between the two creations keeps the expected order from resting on equal times.
  harness.advance(std::chrono::minutes(1));
  const QString group =
      harness.await(repository().createConversation(QStringLiteral("Carpool"), {uid("bob"), uid("dee")}));
  harness.settle();
  // An ASSERT, because the lines below index into the list.
  ASSERT_EQ(mine.values.back().size(), 2u);
  EXPECT_EQ(mine.values.back()[0].id, group);
  EXPECT_EQ(mine.values.back()[0].groupName, "Carpool");

  harness.advance(std::chrono::minutes(1));
  post(MessageThread::ofConversation(withBob), messageBy("ada", "Still on?"));
  harness.settle();
  EXPECT_EQ(mine.values.back()[0].id, withBob) << "moved up by its new message";
  EXPECT_EQ(mine.values.back()[0].lastMessage, "Still on?");

  Recorder<std::optional<Conversation>> opened(repository().conversation(withBob));
  harness.settle();
  ASSERT_TRUE(opened.values.back().has_value());
  harness.await(harness.trusted().doc("conversations/" + withBob).deleteDocument());
  harness.settle();
  // The deletion arrives as one more value, an empty optional, on the stream that is already open.
  EXPECT_FALSE(opened.values.back().has_value());
}

TEST_F(ConversationRepositoryTest, RenamingAGroupChangesOnlyItsName) {
  const QString group =
      harness.await(repository().createConversation(QStringLiteral("Carpool"), {uid("bob"), uid("dee")}));
  // dee was named among the other participants, so this rename comes from someone other than the
  // group's creator.
  harness.signIn("dee");
  harness.await(repository().renameGroup(group, QStringLiteral("Sunday carpool")));
  EXPECT_EQ(seed.get("conversations/" + group).data().at("groupName").toString(), "Sunday carpool");
}

}  // namespace
}  // namespace qv::chat::testing
