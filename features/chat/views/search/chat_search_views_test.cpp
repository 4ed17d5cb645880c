// The search views over a real thread: the header's buttons, the field's
// limit and each state of the results.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include "core/ui/controls/pav_icon_button.h"
#include "core/ui/fields/field_editors.h"
#include "core/ui/lists/pav_list_view.h"
#include "features/chat/views/search/chat_search_views.h"
#include "features/chat/views/thread/chat_screen_fixture.h"
#include "features/chat/views/thread/thread_view_state.h"

namespace qv::chat::testing {
namespace {

// The pointers stay null until open() has run, so a test calls it before touching the header or
// the results.
class ChatSearchViewsTest : public ChatScreenFixture {
 protected:
  void open() {
    showPage([] { return new QWidget; }, {}, 1000);
    // The state needs the container the page is handed.
    auto* column = new QVBoxLayout(page());
    state = new ThreadViewState(page(), team);
    header = new TeamChatHeader(*state, [this] { ++directMessages; });
    results = new MessageSearchResults(*state);
    column->addWidget(header);
    column->addWidget(results, 1);
    harness.settle();
  }
  // Goes through the widgets as a user would: setText() reaches the state by textChanged, then
  // Return submits it. Any earlier text is replaced.
  void search(const QString& words) {
    header->searchField()->edit()->setText(words);
    QTest::keyClick(header->searchField()->edit(), Qt::Key_Return);
    harness.settle();
  }

  const MessageThread team = MessageThread::ofTeam("t1");
  ThreadViewState* state = nullptr;
  TeamChatHeader* header = nullptr;
  MessageSearchResults* results = nullptr;
  int directMessages = 0;
};

TEST_F(ChatSearchViewsTest, TheHeaderSwapsTitleForFieldAndHidesDirectMessagesWhileSearching) {
  open();
  EXPECT_EQ(header->toggleButton()->toolTip(), "Search messages");
  EXPECT_TRUE(header->directMessagesButton()->isVisible());
  tap(header->directMessagesButton());
  EXPECT_EQ(directMessages, 1);
  tap(header->toggleButton());
  EXPECT_TRUE(header->searchField()->isVisible());
  // toggleButton() returns a different widget from the one tapped above, because the search is now
  // open.
  EXPECT_EQ(header->toggleButton()->toolTip(), "Close search");
  EXPECT_FALSE(header->directMessagesButton()->isVisible());
  EXPECT_TRUE(header->searchField()->edit()->hasFocus());
  EXPECT_EQ(results->cardTitle(), "Search the thread.");
}

TEST_F(ChatSearchViewsTest, APasteKeepsTheFirstHundredCharacters) {
  open();
  tap(header->toggleButton());
  QApplication::clipboard()->setText(QString(150, 'q'));
  // Pasting 150 characters tests the limit on the editing path, where 100 must remain.
  header->searchField()->edit()->paste();
  EXPECT_EQ(header->searchField()->edit()->text().size(), 100);
  // The state must hold the shortened text, not the full paste.
  EXPECT_EQ(state->searchText().size(), 100);
}

TEST_F(ChatSearchViewsTest, ResultsNothingMatchedAndAFailureThatKeepsTheText) {
  // Both messages contain "orange" and neither contains "purple", so the searches below should
  // find two and none.
  seedMessages(team, {messageBy("bob", "orange bibs tonight", 1), messageBy("cy", "bring orange cones", 2)});
  open();
  tap(header->toggleButton());
  search("orange");
  ASSERT_NE(results->list(), nullptr);
  EXPECT_TRUE(results->list()->isVisible());
  EXPECT_EQ(results->list()->model()->rowCount(), 2);
  search("purple");
  EXPECT_EQ(results->cardTitle(), "Nothing matched.");
  // Makes the next access to the messages fail, so a search that worked a moment ago now takes the
  // error path.
  harness.database().faults().failNext("teams/t1/messages", 1, platform::docdb::ErrorCode::Unavailable);
  search("orange");
  EXPECT_EQ(results->cardTitle(), "Search didn't work.");
  EXPECT_FALSE(snackbar().isEmpty()) << "and the failure goes the error path";
  EXPECT_EQ(header->searchField()->edit()->text(), "orange");
  // Clears the error message before the retry.
  dismissSnackbar();

  // The same words work again after the failure, and the results take the place of the error card.
  search("orange");
  // Emits the list's signal directly instead of clicking a row, which tests the connection to
  // openSearchResult() without depending on row positions.
  emit results->list()->rowActivated(0);
  harness.settle();
  EXPECT_FALSE(state->searchOpen()) << "a result closes the search";
  EXPECT_TRUE(state->viewingMessageId());
  EXPECT_FALSE(header->searchField()->isVisible());
}

}  // namespace
}  // namespace qv::chat::testing
