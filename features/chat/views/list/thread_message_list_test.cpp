// A thread's message list and typing row on a page: paging, blocked
// senders, the earlier-message view and who is typing.
#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include "core/ui/lists/pav_list_view.h"
#include "features/chat/views/list/thread_message_list.h"
#include "features/chat/views/list/typing_indicator.h"
#include "features/chat/views/thread/chat_screen_fixture.h"
#include "features/chat/views/thread/thread_view_state.h"

namespace qv::chat::testing {
namespace {

class ThreadListTest : public ChatScreenFixture {
 protected:
  ThreadListTest() : ChatScreenFixture(false) {}

  void open(QStringList blocked = {}) {
    showPage([] { return new QWidget; });
    state = new ThreadViewState(page(), team);
    list = new ThreadMessageList(*state, page());
    typing = new TypingIndicator(*state, page());
    auto* column = new QVBoxLayout(page());
    column->addWidget(list, 1);
    column->addWidget(typing);
    list->setInputs({.thread = team, .uid = currentUid(), .blockedUids = blocked}, 0, nullptr,
                    QStringLiteral("No messages yet"), QStringLiteral("Say hello."));
    typing->setUid(currentUid());
    harness.settle();
  }
  std::vector<Message> numbered(int count) {
    std::vector<Message> messages;
    for (int i = 0; i < count; ++i) messages.push_back(messageBy(i % 2 ? "bob" : "cy", QString::number(i), i));
    return messages;
  }
  QStringList shownTexts() const {
    QStringList texts;
    for (const Message& message : list->shownMessages()) texts << message.text;
    return texts;
  }
  void typingAs(const char* name, int secondsAgo = 0) {
    harness.await(harness.trusted()
                      .collection(team.typingPath())
                      .doc(uid(name))
                      .set(core::toData(TypingStatus{.uid = uid(name),
                                                     .displayName = QString::fromLatin1(name),
                                                     .updatedAt = seed.now().addSeconds(-secondsAgo)})));
    harness.settle();
  }
  void stopTyping(const char* name) {
    harness.await(harness.trusted().collection(team.typingPath()).doc(uid(name)).deleteDocument());
    harness.settle();
  }

  const MessageThread team = MessageThread::ofTeam("t1");
  ThreadViewState* state = nullptr;
  ThreadMessageList* list = nullptr;
  TypingIndicator* typing = nullptr;
};

TEST_F(ThreadListTest, ThirtyOneMessagesShowThirtyUntilTheReaderScrollsToTheTop) {
  seedMessages(team, numbered(31));
  open();
  ASSERT_EQ(list->shownState(), "messages");
  ASSERT_EQ(list->shownMessages().size(), size_t(ThreadMessageList::kPageSize));
  EXPECT_EQ(list->shownMessages().front().text, "1");
  EXPECT_EQ(list->shownMessages().back().text, "30");
  // The newest message is in view at the start.
  QScrollBar* bar = list->list()->verticalScrollBar();
  EXPECT_EQ(bar->value(), bar->maximum());

  bar->setValue(0);
  harness.settle();
  ASSERT_EQ(list->shownMessages().size(), size_t(31));
  EXPECT_EQ(list->shownMessages().front().text, "0");
  EXPECT_FALSE(list->fetchingMore());
  // The rows that were on top stay where the reader had them.
  EXPECT_GT(bar->value(), 0);
}

TEST_F(ThreadListTest, BlockedSendersAreLeftOutAndAnAllBlockedThreadIsEmpty) {
  seedMessages(team, {messageBy("bob", "from bob", 1), messageBy("cy", "from cy", 2)});
  open({uid("bob")});
  EXPECT_EQ(shownTexts(), QStringList{"from cy"});

  delete list;
  seedMessages(team, {});
  list = new ThreadMessageList(*state, page());
  page()->layout()->addWidget(list);
  list->setInputs({.thread = team, .uid = currentUid(), .blockedUids = {uid("bob"), uid("cy")}}, 0, nullptr,
                  QStringLiteral("No messages yet"), QStringLiteral("Say hello."));
  harness.settle();
  EXPECT_EQ(list->shownState(), "empty");
  EXPECT_EQ(list->cardTitle(), "No messages yet");
}

TEST_F(ThreadListTest, AnEarlierMessageIsShownHighlightedAmongItsNeighboursAndAMissingOneSaysSo) {
  seedMessages(team, numbered(40));
  const std::vector<Message> all = stored(team);  // newest first
  const Message target = all[35];                 // well past the first page
  open();
  state->viewMessage(*target.id);
  harness.settle();
  ASSERT_EQ(list->shownState(), "earlier");
  const int row = list->highlightedRow();
  ASSERT_GE(row, 0);
  EXPECT_EQ(list->shownMessages()[size_t(row)].id, target.id);

  state->viewMessage(QStringLiteral("gone"));
  harness.settle();
  EXPECT_EQ(list->shownState(), "earlier-missing");
  EXPECT_EQ(list->cardTitle(), "Message not found.");

  state->clearViewing();
  harness.settle();
  EXPECT_EQ(list->shownState(), "messages");
  EXPECT_EQ(list->shownMessages().size(), size_t(ThreadMessageList::kPageSize));
}

TEST_F(ThreadListTest, TheTypingRowNamesOthersOnlyAndGoesBackToAnEmptyBox) {
  open();
  EXPECT_EQ(typing->key(), "typing-empty");
  EXPECT_EQ(typing->height(), 0);

  typingAs("ada");  // the signed-in user's own status is never shown
  EXPECT_EQ(typing->key(), "typing-empty");
  typingAs("bob");
  typingAs("cy", 30);  // stale
  EXPECT_EQ(typing->key(), "typing-" + uid("bob"));
  EXPECT_EQ(typing->row()->text(), "bob is typing");
  QTest::qWait(TypingIndicator::kSwitchMs + 60);  // the switch runs on the animation clock
  EXPECT_GT(typing->height(), 0);

  stopTyping("bob");
  EXPECT_EQ(typing->key(), "typing-empty");
  QTest::qWait(TypingIndicator::kSwitchMs + 60);
  EXPECT_EQ(typing->height(), 0);
  EXPECT_EQ(typing->findChildren<TypingRow*>().size(), 1);
}

TEST(TypingRowTest, FourTypistsShowThreeAvatarsAndAPlusOneChip) {
  std::vector<TypingStatus> four;
  for (const char* uid : {"a", "b", "c", "d"}) four.push_back({.uid = uid, .displayName = QString::fromLatin1(uid)});
  const TypingRow row(four);
  EXPECT_EQ(row.objectName(), "typing-a,b,c,d");
  EXPECT_EQ(row.overflow(), 1);
  EXPECT_EQ(row.text(), "a, b, and 2 others are typing");
  EXPECT_EQ(TypingRow({}).objectName(), "typing-empty");
}

}  // namespace
}  // namespace qv::chat::testing
