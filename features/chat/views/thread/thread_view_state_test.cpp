// The thread view state on a page: marking read, the search's lifetime,
// the failures it shows and the typing tick.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "features/chat/models/attachment_files.h"
#include "features/chat/state/chat_attachment_controller.h"
#include "features/chat/state/message_actions.h"
#include "features/chat/state/message_search.h"
#include "features/chat/views/thread/chat_screen_fixture.h"
#include "features/chat/views/thread/thread_view_state.h"
#include "platform/testing/harness/provider_reads.h"

namespace qv::chat::testing {
namespace {

// Sets up a thread state on a bare page widget. The page is the state's parent and deletes it, so
// the raw pointer is never freed here.
class ThreadViewStateTest : public ChatScreenFixture {
 protected:
  ThreadViewState& open() {
    showPage([] { return new QWidget; });
    state = new ThreadViewState(page(), team);
    return *state;
  }
  // Asks the stored unread document rather than the state, so the tests see the effect of marking
  // and not just the call. A missing document counts as not raised.
  bool chatFlagRaised() {
    const auto unread = seed.get("teams/t1/unread/" + uid("ada"));
    return unread.exists() && unread.data().at("chat") == docdb::Value(true);
  }

  const MessageThread team = MessageThread::ofTeam("t1");
  ThreadViewState* state = nullptr;
};

TEST_F(ThreadViewStateTest, AThreadOpenedSignedOutIsMarkedReadOnceTheUserSignsIn) {
  seed.set("teams/t1/unread/" + uid("ada"), {{"chat", true}});
  harness.signOut();
  // An empty uid leaves nobody remembered, so the later setUid with ada counts as a change and
  // marks the thread.
  open().setUid(std::nullopt);
  harness.settle();
  harness.signIn("ada");
  EXPECT_TRUE(chatFlagRaised()) << "nothing marked while signed out";
  state->setUid(uid("ada"));
  // Marking is put off until after the frame, so the flag can only be checked once the pending
  // work has run.
  harness.settle();
  EXPECT_FALSE(chatFlagRaised());
  // Raised again by hand, so that a second marking would show as the flag dropping.
  seed.set("teams/t1/unread/" + uid("ada"), {{"chat", true}});
  state->setUid(uid("ada"));  // a render with the same user
  harness.settle();
  EXPECT_TRUE(chatFlagRaised()) << "not marked again while it stays open";
}

TEST_F(ThreadViewStateTest, ClosingTheSearchClearsItsTextAndResultsAndAResultOpensTheEarlierView) {
  seedMessages(team, {messageBy("ada", "orange bibs")});
  open();
  // Reads the provider that the state searches and clears, so the test covers the results as well
  // as the state's own fields.
  const auto results = platform::testing::keepListened(harness.container(), messageSearchProvider(team));
  state->toggleSearch();
  state->setSearchText("orange");
  state->submitSearch();
  harness.settle();
  ASSERT_TRUE(results.read().value() && *results.read().value());
  // Copied before the search closes, because closing clears the results it comes from.
  const Message found = (*results.read().value())->front();
  state->toggleSearch();
  EXPECT_EQ(state->searchText(), "");
  EXPECT_FALSE(*results.read().value()) << "reopening starts empty";

  // Opened again because openSearchResult closes the search by toggling it; from a closed search
  // it would open it instead.
  state->toggleSearch();
  state->openSearchResult(found);
  EXPECT_FALSE(state->searchOpen());
  EXPECT_EQ(state->viewingMessageId(), found.id);
  state->clearViewing();
  EXPECT_FALSE(state->viewingMessageId());
}

TEST_F(ThreadViewStateTest, AnAttachmentRefusalShowsItsOwnSentenceAndOtherFailuresTheMappedOne) {
  open();
  const auto sendPhoto = [this](const QString& path) {
    harness.await(harness.container()
                      .read(chatAttachmentProvider(team).notifier())
                      ->sendAttachment({AttachmentSource::Kind::image, path}, "Ada"));
  };
  QTemporaryDir folder;
  QFile big(folder.filePath("big.jpg"));
  ASSERT_TRUE(big.open(QIODevice::WriteOnly));
  // One byte over the limit, the smallest size that exceeds it.
  big.write(QByteArray(kMaxPhotoBytes + 1, 'x'));
  big.close();
  sendPhoto(big.fileName());
  EXPECT_EQ(snackbar(), "Photos must be under 15MB.") << "its own words, not the generic message";
  // Dismissed between cases so that the next check cannot pass or fail on an earlier message.
  dismissSnackbar();
  // A photo that cannot be read is no size refusal: it goes the error path with its own sentence.
  sendPhoto("/nonexistent/photo.jpg");
  EXPECT_EQ(snackbar(), "That file couldn't be read.");
  dismissSnackbar();
  harness.signIn("bob");
  // A failure from the message actions rather than the attachments, so it covers another
  // subscription. The exact wording is left open; it must only exist and differ from the photo
  // refusal.
  harness.await(harness.container().read(messageActionsProvider(team).notifier())->deleteMessage("nope"));
  EXPECT_FALSE(snackbar().isEmpty());
  EXPECT_NE(snackbar(), "Photos must be under 15MB.");
}

TEST_F(ThreadViewStateTest, ATypistFallsAwayAtTheNextTickOnceEightSecondsOld) {
  open();
  const TypingStatus bob{.uid = uid("bob"), .displayName = "Bob", .updatedAt = seed.now()};
  // The reader's own status is as fresh as Bob's but is left out, which is why the count below is
  // 1 and not 2.
  const TypingStatus me{.uid = uid("ada"), .updatedAt = seed.now()};
  int ticks = 0;
  QObject::connect(state, &ThreadViewState::ticked, [&] { ++ticks; });
  harness.advance(std::chrono::seconds(8));
  EXPECT_EQ(state->activeTypists({bob, me}, uid("ada")).size(), 1u) << "exactly 8 s old still shows";
  // One tick every 2 seconds gives 8 / 2 = 4 by now, and the next 2 seconds bring the fifth, at
  // which Bob is 10 seconds old and gone.
  EXPECT_EQ(ticks, 4);
  harness.advance(std::chrono::seconds(2));
  EXPECT_EQ(ticks, 5) << "the tick redraws without any database change";
  EXPECT_TRUE(state->activeTypists({bob, me}, uid("ada")).empty());
}

}  // namespace
}  // namespace qv::chat::testing
