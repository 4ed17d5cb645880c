// The message repository against the in-memory database and the chat's
// server side.
#include <gtest/gtest.h>

#include "backend/chat/chat_fixture.h"
#include "features/chat/data/message_repository.h"
#include "platform/docdb/database.h"

namespace qv::chat::testing {
namespace {

using platform::testing::codeOf;
using platform::testing::Recorder;

class MessageRepositoryTest : public ChatFixture {
 protected:
  MessageRepository repository() { return MessageRepository(harness.database()); }
  // Keeps the order of the messages, so comparing the texts also checks the sorting.
  QStringList textsOf(const std::vector<Message>& messages) {
    QStringList texts;
    for (const Message& message : messages) texts << message.text;
    return texts;
  }

  const MessageThread team = MessageThread::ofTeam("t1");
};

TEST_F(MessageRepositoryTest, AddMessageReturnsTheIdOfAWholeDocumentWithoutAnIdKey) {
  Message message = messageBy("ada", "Kick-off at ten");
  // An id set by the caller must have no effect: the document gets a generated one, and the id is
  // not stored as a field.
  message.id = "chosen-by-nobody";
  const QString id = harness.await(repository().addMessage(team, message));
  const docdb::DocumentSnapshot stored = seed.get("teams/t1/messages/" + id);
  ASSERT_TRUE(stored.exists());
  EXPECT_FALSE(stored.data().contains("id"));
  // An empty optional is stored as an explicit null, not as a missing key.
  EXPECT_TRUE(stored.data().at("lineupCard").isNull());
  // Reading the document back must give the message as sent, with only the id replaced by the
  // generated one.
  EXPECT_EQ(core::fromData<Message>(stored.data(), id), message.with(&Message::id, std::optional<QString>(id)));
}

TEST_F(MessageRepositoryTest, MessagesAroundATargetTake40OlderAndUpTo40Newer) {
  std::vector<Message> thread;
  // The index is both the text and the time offset, so m103 is the newest and m0 the oldest.
  for (int i = 0; i < 104; ++i) thread.push_back(messageBy("ada", QStringLiteral("m%1").arg(i), i));
  seedMessages(team, thread);
  const auto all = harness.await(repository().threadQuery(team).get()).records();
  ASSERT_EQ(all.size(), 104u);
  const Message target = all[3];  // m100: 3 newer, 100 older

  const std::optional<std::vector<Message>> around = harness.await(repository().messagesAround(team, *target.id));
  ASSERT_TRUE(around.has_value());
  // Three newer, the target itself and 40 older make 44. The newer side simply comes up short near
  // the end of the thread.
  ASSERT_EQ(around->size(), 44u);
  EXPECT_EQ(textsOf({around->begin(), around->begin() + 5}), (QStringList{"m103", "m102", "m101", "m100", "m99"}));
  EXPECT_EQ(around->at(3).id, target.id);
  // Forty steps back from m100.
  EXPECT_EQ(around->back().text, "m60");

  // With the target deleted there is nothing to centre on, even though its neighbours are still
  // there.
  harness.await(harness.trusted().doc("teams/t1/messages/" + *target.id).deleteDocument());
  EXPECT_FALSE(harness.await(repository().messagesAround(team, *target.id)).has_value());
}

TEST_F(MessageRepositoryTest, PinnedMessagesAreTheFiveNewestPinned) {
  std::vector<Message> thread;
  // p0 to p6 are pinned, while p7 and p8 are newer but not. A limit applied before the filter
  // would return too few.
  for (int i = 0; i < 9; ++i)
    thread.push_back(messageBy("ada", QStringLiteral("p%1").arg(i), i).with(&Message::pinned, i < 7));
  seedMessages(team, thread);
  Recorder<std::vector<Message>> pinned(repository().pinnedMessages(team));
  harness.settle();
  ASSERT_FALSE(pinned.values.empty());
  // Seven are pinned and five are shown, so p1 and p0 drop out.
  EXPECT_EQ(textsOf(pinned.values.back()), (QStringList{"p6", "p5", "p4", "p3", "p2"}));
}

TEST_F(MessageRepositoryTest, TypingIsMergedWithTheServersTimeAndClearingNeverFails) {
  // Listens before the status is written, so both the write and the deletion must show up live.
  Recorder<std::vector<TypingStatus>> typing(repository().typingStatuses(team));
  harness.await(repository().setTyping(team, uid("ada"), QStringLiteral("Ada"), std::nullopt));
  harness.settle();
  ASSERT_EQ(typing.values.back().size(), 1u);
  EXPECT_EQ(typing.values.back()[0].uid, uid("ada"));
  EXPECT_EQ(typing.values.back()[0].updatedAt, seed.now());
  // The document's id is the uid, which gives each user at most one status per thread.
  EXPECT_EQ(seed.get(team.typingPath() + "/" + uid("ada")).data().at("uid").toString(), uid("ada"));

  harness.await(repository().clearTyping(team, uid("ada")));
  harness.settle();
  EXPECT_TRUE(typing.values.back().empty());
  EXPECT_EQ(codeOf([&] { harness.await(repository().clearTyping(team, uid("ada"))); }), "ok") << "already gone";
  // eve may not delete ada's status, yet the call still ends normally because clearTyping swallows
  // the refusal.
  harness.signIn("eve");
  EXPECT_EQ(codeOf([&] { harness.await(repository().clearTyping(team, uid("ada"))); }), "ok") << "refused, swallowed";
}

TEST_F(MessageRepositoryTest, SearchStaysInItsThreadAndTakesOperatorsAsWords) {
  std::vector<Message> thread;
  // Sixty matches, more than the search returns, so that the cap of 50 shows.
  for (int i = 0; i < 60; ++i) thread.push_back(messageBy("ada", QStringLiteral("Orange bibs %1").arg(i), i));
  thread.push_back(messageBy("ada", "Bring \"the\" OR* cones NEAR(goal)", 70));
  seedMessages(team, thread);
  // Shares its words with the first thread except for "Herons", which occurs only here and so
  // reveals a search that leaves its thread.
  seedMessages(MessageThread::ofTeam("t2"), {messageBy("ada", "Orange bibs for the Herons")});

  EXPECT_EQ(harness.await(repository().searchMessages(team, "orange")).size(), 50u) << "at most 50";
  // Read as an operator, OR would match the bibs messages. Read as words, the query needs cones,
  // or and orange in one message, and none has all three.
  const auto hostile = harness.await(repository().searchMessages(team, "cones\" OR \"orange"));
  EXPECT_TRUE(hostile.empty()) << "every word must match, quotes and OR included as words";
  // The same marks in a query whose words all occur in the last message find exactly that one.
  const auto operators = harness.await(repository().searchMessages(team, "OR* NEAR(goal) \"the"));
  ASSERT_EQ(operators.size(), 1u);
  EXPECT_EQ(operators[0].text, "Bring \"the\" OR* cones NEAR(goal)");
  EXPECT_FALSE(operators[0].id->isEmpty());
  // The body runs only for a stray hit, and prints its text as the failure.
  for (const Message& found : harness.await(repository().searchMessages(team, "Herons")))
    ADD_FAILURE() << found.text.toStdString();

  // dee is refused outright, and the search passes the error on instead of returning an empty
  // list.
  harness.signIn("dee");
  EXPECT_EQ(codeOf([&] { harness.await(repository().searchMessages(team, "orange")); }), "permission-denied");
}

}  // namespace
}  // namespace qv::chat::testing
