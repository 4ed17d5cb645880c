// The polls tab, narrow and wide, against the in-memory backend.
#include <gtest/gtest.h>

#include <QTest>

#include "backend/polls/polls_fixture.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/display/empty_state_card.h"
#include "core/ui/layout/pav_eyebrow.h"
#include "features/chat/state/seen_ids.h"
#include "features/polls/views/poll_card.h"
#include "features/polls/views/poll_detail_pane.h"
#include "features/polls/views/polls_screen.h"
#include "platform/docdb/database.h"
#include "platform/state/consumer_widget.h"
#include "platform/testing/harness/provider_reads.h"
#include "platform/testing/input/real_input.h"

namespace qv::polls::testing {
namespace {

// Opens the tab on the harness root as whichever member is signed in at that moment, so a test has
// to seed and sign in before calling openTab.
class PollsScreenTest : public PollsFixture {
 protected:
  // The default width gives the narrow form; tests of the wide one pass 1200. The root becomes the
  // parent and owns the screen, so a test deletes it only when it opens several.
  PollsScreen* openTab(int width = 420) {
    harness.root().resize(width, 900);
    harness.root().show();
    auto* screen = new PollsScreen("t1", &harness.root());
    screen->resize(width, 900);
    screen->show();
    harness.settle();
    return screen;
  }
};

TEST_F(PollsScreenTest, ATeamWithoutPollsShowsTheEmptyCardAndNoFloatingButton) {
  PollsScreen* screen = openTab();
  EXPECT_NE(screen->findChild<core::ui::EmptyStateCard*>("polls_empty"), nullptr);
  // showEntries makes the floating button only for a narrow list that has entries; here the card's
  // own button takes its place.
  EXPECT_EQ(screen->addButton(), nullptr);
  EXPECT_NE(screen->findChild<core::ui::PavButton*>("new_poll"), nullptr);
}

TEST_F(PollsScreenTest, ExpiredPollsListAsClosedAndTheEyebrowCountsBoth) {
  seedPoll("open", "bob");
  // Created 120 seconds ago with a deadline 60 seconds ago, and its status left as seeded, so only
  // the comparison with the clock can make it closed.
  seedPoll("late", "bob",
           {{"closesAt", stamp(seed.now().addSeconds(-60))}, {"createdAt", stamp(seed.now().addSeconds(-120))}});
  seedPoll("done", "bob", {{"status", "closed"}, {"createdAt", stamp(seed.now().addSeconds(-180))}});
  harness.signIn("pat");
  PollsScreen* screen = openTab();
  ASSERT_NE(screen->addButton(), nullptr) << "every member may ask";
  ASSERT_NE(screen->findChild<PollCard*>("poll_card_open"), nullptr);
  EXPECT_EQ(screen->findChild<PollCard*>("poll_card_open")->findChild<QWidget*>("close_poll"), nullptr)
      << "pat neither manages nor asked";
  EXPECT_EQ(screen->findChild<PollCard*>("poll_card_late"), nullptr);
  EXPECT_NE(screen->findChild<ClosedPollRow*>("closed_poll_late"), nullptr) << "past its deadline while stored open";
  EXPECT_NE(screen->findChild<ClosedPollRow*>("closed_poll_done"), nullptr);
  auto* eyebrow = screen->findChild<core::ui::PavEyebrow*>("polls_eyebrow");
  ASSERT_NE(eyebrow, nullptr);
  // "open" is the one open poll; "late" and "done" make the two closed.
  EXPECT_EQ(eyebrow->shownText(), "1 OPEN · 2 CLOSED");
}

TEST_F(PollsScreenTest, OpeningTheTabClearsThePollsFlagAndMarksTheOpenPollsSeen) {
  seedPoll("open", "bob");
  seedPoll("done", "bob", {{"status", "closed"}});
  // The chat flag is set as well, to show that opening the tab clears the polls area and nothing
  // else.
  seed.set("teams/t1/unread/" + uid("ada"), {{"polls", true}, {"chat", true}});
  openTab();
  harness.settle();
  EXPECT_EQ(seed.get("teams/t1/unread/" + uid("ada")).data(), (docdb::Map{{"polls", false}, {"chat", true}}));
  const auto seen = platform::testing::keepListened(harness.container(), chat::seenIdsProvider("poll", "t1"));
  // "done" is missing because markOpened collects only polls that are open.
  EXPECT_EQ(seen.read(), QStringList{"open"});
}

TEST_F(PollsScreenTest, OnlyAManagerOrTheCreatorMayClose) {
  seedPoll("p1", "bob");
  // The id is passed in beside the data because mayClose refuses a poll without one.
  const Poll poll = core::fromData<Poll>(seed.get("teams/t1/polls/p1").data(), "p1");
  struct Case {
    const char* who;
    bool mayClose;
  };
  // Bob created the poll. Ada and cy did not, so they can pass only as managers, and pat is
  // neither.
  for (const Case& c : std::vector<Case>{{"ada", true}, {"cy", true}, {"bob", true}, {"pat", false}}) {
    harness.signIn(c.who);
    PollsScreen* screen = openTab();
    EXPECT_EQ(screen->data().mayClose(poll), c.mayClose) << c.who;
    // The same poll once closed can be closed by nobody, managers included.
    EXPECT_EQ(screen->data().mayClose(poll.with(&Poll::status, PollStatus::closed)), false) << c.who;
    // Removed before the next member signs in, so that each pass has a single tab under the root.
    delete screen;
  }
}

TEST_F(PollsScreenTest, TheWideTabShowsTheNewestOpenPollBesideEveryPoll) {
  // Made a minute earlier than the closed poll would suggest as newest, yet it is the one
  // highlighted, since an open poll is preferred while nothing is selected.
  seedPoll("old", "bob", {{"createdAt", stamp(seed.now().addSeconds(-60))}});
  seedPoll("closed", "bob", {{"status", "closed"}, {"voteCounts", docdb::Array{qint64(2), qint64(0)}}});
  harness.signIn("pat");
  PollsScreen* screen = openTab(1200);
  ASSERT_TRUE(screen->isWide());
  auto* shown = screen->findChild<PollListRow*>("poll_list_row_old");
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->highlighted()) << "the newest open poll";
  auto* closed = screen->findChild<PollListRow*>("poll_list_row_closed");
  ASSERT_NE(closed, nullptr);
  EXPECT_EQ(closed->statusText(), "CLOSED · FRIDAY");
  EXPECT_EQ(shown->statusText(), "OPEN · 0 VOTES");
  EXPECT_EQ(screen->findChild<QWidget*>("close_poll"), nullptr) << "a player who did not ask";
  platform::testing::click(closed);
  harness.settle();
  EXPECT_EQ(screen->selectedPollId(), "closed");
  // Looked up afresh, because the selection is part of the side list's key and the click has the
  // rows made again; the earlier pointer may no longer be valid.
  EXPECT_TRUE(screen->findChild<PollListRow*>("poll_list_row_closed")->highlighted());
}

}  // namespace
}  // namespace qv::polls::testing
