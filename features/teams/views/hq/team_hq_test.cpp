// The Team HQ tab over the client's session with the access rules.
#include <gtest/gtest.h>

#include <QAbstractAnimation>
#include <QLayout>
#include <QPointer>
#include <QTest>

#include "backend/dues/dues_server.h"
#include "backend/polls/polls_server.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/display/empty_state_card.h"
#include "core/ui/layout/themed_text.h"
#include "features/dues/state/dues_providers.h"
#include "features/schedule/data/schedule_fixture.h"
#include "features/schedule/views/hq/roster_availability_card.h"
#include "features/teams/state/teams_screen_fixture.h"
#include "features/teams/views/hq/team_hq.h"
#include "features/teams/views/seasons/no_season_view.h"
#include "platform/testing/input/real_input.h"

namespace qv::teams {
namespace {

namespace docdb = platform::docdb;

// Runs the tab on the shared teams fixture with the polls and dues servers installed. A test calls
// joinAs to sign in and seed the data, then open to start the router and go to the page. Whatever
// the first load should meet, such as events or faults, has to be set up between the two.
class TeamHqTest : public testing::TeamsScreenTest {
 protected:
  explicit TeamHqTest(std::vector<platform::state::Override> replaced = {})
      : TeamsScreenTest({&backend::polls::installPollsServer, &backend::dues::installDuesServer}, std::move(replaced)) {
  }

  // Team t1 with `role` signed in, the players Ada and Bo, and the coach
  // Cleo who is manager-only on the roster.
  QString joinAs(const char* role, bool season = true) {
    const QString uid = signInWithTeams("pat", {"t1"});
    docdb::Map team{{"name", "Otters"}, {"sport", "soccer"}};
    // Season s1 is seeded in either case; the team's currentSeasonId alone decides whether it is
    // the running one.
    if (season) team.insert_or_assign("currentSeasonId", "s1");
    seed.team("t1", team);
    seed.season("t1", "s1", 1, "Spring");
    seed.member("t1", uid, role, {{"displayName", "Pat"}});
    seed.rosterEntry("t1", "s1", uid, {{"displayName", "Pat"}});
    for (const char* name : {"ada", "bo"}) {
      seed.member("t1", name, "player", {{"displayName", QString(name)}});
      seed.rosterEntry("t1", "s1", name, {{"displayName", QString(name)}});
    }
    seed.member("t1", "cleo", "coach", {{"displayName", "Cleo"}});
    seed.rosterEntry("t1", "s1", "cleo", {{"displayName", "Cleo"}, {"managerOnly", true}});
    return uid;
  }
  void open(int width, TeamHqCards cards = {}) {
    // HQ is the only route here, so a test that leads to another page starts its own router.
    startRouter({{.path = "/teams/:teamId/hq", .name = "teamHq", .builder = teamHqPage(std::move(cards))}}, width, 900);
    go("/teams/t1/hq");
    harness.settle();
  }
  template <class W>
  W* named(const char* name) const {
    // Several widgets may share a name and some may be hidden. isVisibleTo asks only about the
    // widgets between this one and the page, so the window itself need not be shown.
    for (W* found : page()->findChildren<W*>(QString::fromLatin1(name)))
      if (found->isVisibleTo(page())) return found;
    return nullptr;
  }
  QStringList shownTexts(const char* key) const {
    QStringList texts;
    // Gathers every visible label of that name, because cards share names: the dues and chat
    // placeholders both use "hq_placeholder_message".
    for (auto* text : page()->findChildren<core::ui::ThemedText*>(QString::fromLatin1(key)))
      if (text->isVisibleTo(page())) texts << text->text();
    return texts;
  }

  schedule::testing::EventSeeds events{harness};
};

TEST_F(TeamHqTest, WithoutASeasonManagersMayStartOne) {
  joinAs("coach", false);
  open(1000);
  auto* noSeason = page()->findChild<NoSeasonView*>();
  ASSERT_NE(noSeason, nullptr);
  EXPECT_NE(noSeason->card()->findChild<core::ui::PavButton*>(), nullptr) << "a coach starts the season";
  // The no-season view takes the place of the page instead of standing inside it.
  EXPECT_EQ(named<QWidget>("team_hq_page"), nullptr);
}

TEST_F(TeamHqTest, ACaptainWithoutASeasonIsNotOfferedToStartOne) {
  joinAs("captain", false);
  open(1000);
  auto* noSeason = page()->findChild<NoSeasonView*>();
  ASSERT_NE(noSeason, nullptr);
  // The card is there for a captain as well; only its button is missing, following the manager
  // flag that contentFor passes on.
  EXPECT_EQ(noSeason->card()->findChild<core::ui::PavButton*>(), nullptr);
}

TEST_F(TeamHqTest, TheCardsOverAQuietSeason) {
  joinAs("player");
  // Opened without any cards, so the page has to fill the chat's pane by itself.
  open(1000);
  ASSERT_NE(named<QWidget>("team_hq_page"), nullptr);
  EXPECT_EQ(shownTexts("team_hq_subtitle"), QStringList{"Everything about this season, on one screen."});
  EXPECT_TRUE(shownTexts("hq_placeholder_message").contains("No payment requests yet."));
  EXPECT_TRUE(shownTexts("hq_placeholder_message").contains("No messages yet."))
      << "the chat's slot, until it has a card";
  EXPECT_NE(named<QWidget>("next_up_empty"), nullptr);
}

TEST_F(TeamHqTest, TappingTheDuesPlaceholderOpensThePaymentsTab) {
  joinAs("player");
  // The tap needs a payments route to land on, which the router made by open lacks.
  startRouter({{.path = "/teams/:teamId/hq", .name = "teamHq", .builder = teamHqPage({})},
               testing::labelledRoute("/teams/:teamId/payments", "payments")},
              1000, 900);
  go("/teams/t1/hq");
  harness.settle();
  QWidget* dues = named<QWidget>("hq_dues_card");
  ASSERT_NE(dues, nullptr);
  ASSERT_TRUE(shownTexts("hq_placeholder_message").contains("No payment requests yet."));
  // The tap only queues the navigation, so the location is checked after settle has let the queued
  // call run.
  platform::testing::click(dues);
  harness.settle();
  EXPECT_EQ(location(), "/teams/t1/payments");
}

// The season's payment requests failing to load: the dues card shows the
// load error, never the placeholder that says the season has none.
TEST_F(TeamHqTest, TheDuesCardsFailedLoadIsAnErrorNotNoRequests) {
  joinAs("player");
  // Set before open, since building the page is what first loads the ledger.
  harness.trusted().faults().failNext("teams/t1/seasons/s1/paymentRequests", 2,
                                      platform::docdb::ErrorCode::Unavailable);
  open(1000);
  QWidget* dues = named<QWidget>("hq_dues_card");
  ASSERT_NE(dues, nullptr);
  QStringList shown;
  // Picks labels by type and not by object name, so the check for the placeholder's text covers
  // all the visible labels in the card.
  for (QWidget* widget : dues->findChildren<QWidget*>()) {
    auto* text = dynamic_cast<core::ui::ThemedText*>(widget);
    if (text && text->isVisibleTo(dues)) shown << text->text();
  }
  EXPECT_TRUE(shown.contains("This didn't load.")) << shown.join("|").toStdString();
  EXPECT_FALSE(shown.contains("No payment requests yet."));
}

TEST_F(TeamHqTest, AManagerOnlyCoachIsNotAmongThePlayingMembers) {
  joinAs("player");
  events.event("t1", "s1", "e1", events.today(19, 2), "game");
  // Ada alone has answered, yet Pat and Bo must have chips too.
  events.rsvp("t1", "s1", "e1", "ada", "going");
  open(1000);
  int chips = 0;
  // Each visible chip adds 1 and each hidden one 0.
  for (QWidget* chip : page()->findChildren<QWidget*>("roster_availability_chip")) chips += chip->isVisibleTo(page());
  EXPECT_EQ(chips, 3) << "Pat, Ada and Bo; not Cleo";
  EXPECT_TRUE(shownTexts("roster_card_count").contains("3 PLAYERS"));
}

TEST_F(TeamHqTest, TheFirstBlockPairsOnAWidePageAndStacksDuesOverPollOnANarrowOne) {
  joinAs("player");
  // The side margins of 24 leave at most 1000 - 48 = 952 for the row, well over the 700 it needs
  // for two panes.
  open(1000);
  auto* first = named<TwoPaneRow>("hq_first_block");
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->isSideBySide());
  QWidget* nextUp = named<QWidget>("next_up_card");
  QWidget* dues = named<QWidget>("hq_dues_card");
  ASSERT_NE(nextUp, nullptr);
  ASSERT_NE(dues, nullptr);
  // Measured from the row's own corner, an x beyond the next-up card's width puts the dues card to
  // its right.
  EXPECT_GT(dues->mapTo(first, QPoint()).x(), nextUp->width()) << "dues and poll on the right";

  // The open page is resized, not opened anew, so the same row has to restack while it is showing.
  harness.root().resize(600, 900);
  harness.settle();
  EXPECT_FALSE(first->isSideBySide()) << "a page narrower than 700";
  EXPECT_GT(dues->mapTo(first, QPoint()).y(), nextUp->height()) << "under the next-up card";
  QWidget* poll = named<QWidget>("hq_poll_card");
  ASSERT_NE(poll, nullptr);
  EXPECT_GT(poll->mapTo(first, QPoint()).y(), dues->mapTo(first, QPoint()).y()) << "the poll under the dues";
  EXPECT_TRUE(shownTexts("hq_placeholder_message").size() >= 1);
}

// Each block fades and slides in once, 60 ms after the one before; the
// title stays put. At its end a block rests where the layout has it.
TEST_F(TeamHqTest, TheBlocksEnterOnceStaggeredAndEndInPlace) {
  joinAs("player");
  open(1000);
  auto* hq = named<TeamHqPage>("team_hq_page");
  ASSERT_NE(hq, nullptr);
  ASSERT_EQ(hq->entries().size(), 3u);
  // An entry already run is gone; one still running is ended here.
  for (size_t i = 0; i < hq->entries().size(); ++i) {
    QAbstractAnimation* entry = hq->entries()[i];
    if (!entry) continue;
    // 250, 310 and 370 ms for the three blocks.
    EXPECT_EQ(entry->totalDuration(), 250 + 60 * int(i)) << "the pause, then 250 ms";
    // Jumping to the end finishes the group, so its finished handler runs without waiting out the
    // time.
    entry->setCurrentTime(entry->totalDuration());
  }
  harness.settle();
  for (const QPointer<QAbstractAnimation>& entry : hq->entries()) EXPECT_TRUE(entry.isNull());
  // The title is not among the blocks, so it never gets an opacity effect.
  EXPECT_EQ(named<QWidget>("team_hq_title")->graphicsEffect(), nullptr);
  for (QWidget* block : hq->blocks()) {
    EXPECT_EQ(block->graphicsEffect(), nullptr) << "opaque, drawn directly";
    // The layout item holds the place the layout assigned, while the block's own geometry could
    // still be where the slide left it; the two must agree.
    const QRect placed =
        block->parentWidget()->layout()->itemAt(block->parentWidget()->layout()->indexOf(block))->geometry();
    EXPECT_EQ(block->geometry(), placed) << "where the layout puts it";
  }
  // Brings a second show event to the same page.
  hq->hide();
  hq->show();
  // The list keeps its three pointers, null by now; a second round of entries would have made it
  // six.
  EXPECT_EQ(hq->entries().size(), 3u) << "once per page";
}

TEST_F(TeamHqTest, ABlockEnteringWhileTheStripAboveGrowsEndsUnderIt) {
  joinAs("player");
  // The strip's announcements arrive while the blocks slide in.
  QPointer<QWidget> strip;
  // The page takes the strip into its layout and owns it from then on; the QPointer lets the test
  // reach it and notice if it is gone.
  open(1000, {.announcementStrip = [&strip](const QString&) {
         auto* made = new QWidget;
         made->setObjectName(QStringLiteral("hq_test_strip"));
         strip = made;
         return made;
       }});
  ASSERT_TRUE(strip);
  // The first block has no delay, so about 40 ms in it is normally on its way, with the end of its
  // slide already fixed.
  QTest::qWait(40);
  // The block's place in the layout moves down, but the running slide still heads for the old one.
  strip->setFixedHeight(240);
  // Well past the 370 ms at which the last entry ends, so the finished handlers have had time to
  // run.
  QTest::qWait(800);
  harness.settle();
  QWidget* first = named<QWidget>("hq_first_block");
  ASSERT_NE(first, nullptr);
  // The slide alone would end under the strip; the layout pass made when the entry finishes is
  // what moves the block below it.
  EXPECT_GE(first->y(), strip->geometry().bottom()) << "not drawn over the strip";
}

}  // namespace
}  // namespace qv::teams
