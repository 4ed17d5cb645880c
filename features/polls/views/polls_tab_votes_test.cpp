// The polls tab as members vote: a vote taken back, turnout counted in
// people, a closed poll at rest, and a composer that posts only a poll.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>

#include "backend/polls/polls_fixture.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/fields/pav_text_field.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/sheets/pav_form_sheet.h"
#include "features/polls/views/create_poll_screen.h"
#include "features/polls/views/poll_card.h"
#include "features/polls/views/poll_detail_pane.h"
#include "features/polls/views/poll_option_row.h"
#include "features/polls/views/poll_options_editor.h"
#include "features/polls/views/polls_screen.h"
#include "platform/docdb/database.h"
#include "platform/testing/input/real_input.h"

namespace qv::polls::testing {
namespace {

namespace input = platform::testing;

// Works with a single poll named p1, whose votes are stored under the voter's uid.
class PollsTabVotesTest : public PollsFixture {
 protected:
  // Takes a screen made without a parent and hands it to the root, which then owns it. It is a
  // template so that the composer can be placed just like the tab, with its own type returned.
  template <class W>
  W* place(W* screen, int width) {
    harness.root().resize(width, 900);
    screen->setParent(&harness.root());
    screen->resize(width, 900);
    screen->show();
    input::showForInput(harness.root());
    harness.settle();
    return screen;
  }
  // Searches all descendants and gives null when nothing matches, which the tests use to prove
  // that a widget is absent.
  template <class W>
  W* named(QWidget* in, const QString& name) const {
    return in->findChild<W*>(name);
  }
  // The poll id is fixed here, so a test that uses this path has to seed its poll as p1.
  QString vote(const char* voter) { return "teams/t1/polls/p1/votes/" + uid(voter); }
};

TEST_F(PollsTabVotesTest, AVoteIsTakenBackWhileChangingIt) {
  seedPoll("p1", "bob");
  harness.signIn("pat");
  // Pat's vote has to be stored before the tab opens, as the change button is then there to be
  // clicked.
  harness.await(harness.database().doc(vote("pat")).set(voteData("pat", {qint64(1)})));
  harness.settle();
  auto* screen = place(new PollsScreen("t1"), 420);
  input::click(named<core::ui::PavButton>(screen, "change_vote"));
  input::click(named<QWidget>(screen, "take_back_vote"));
  harness.settle();
  EXPECT_FALSE(seed.get(vote("pat")).exists());
  // Pat had picked index 1, so taking the vote back must leave that count at 0 as well as the
  // untouched one.
  EXPECT_EQ(seed.get("teams/t1/polls/p1").data().at("voteCounts"), (docdb::Array{qint64(0), qint64(0)}));
  EXPECT_NE(named<QWidget>(screen, "poll_card_p1"), nullptr);
}

TEST_F(PollsTabVotesTest, TakingBackAnotherMembersVoteOrOnAClosedPollIsRefused) {
  seedPoll("p1", "bob");
  seed.set(vote("bob"), voteData("bob", {qint64(0)}));
  harness.signIn("pat");
  seed.set(vote("pat"), voteData("pat", {qint64(0)}));
  // Pat is signed in and the vote is bob's, on a poll that is still open, so ownership is what the
  // refusal turns on.
  EXPECT_EQ(platform::testing::codeOf([&] { harness.await(harness.database().doc(vote("bob")).deleteDocument()); }),
            "permission-denied");
  // Closed only after pat's vote is stored. The vote is pat's own this time, which leaves the
  // closed poll as the ground for refusal.
  seed.set("teams/t1/polls/p1", pollData("bob", {{"status", "closed"}}));
  EXPECT_EQ(platform::testing::codeOf([&] { harness.await(harness.database().doc(vote("pat")).deleteDocument()); }),
            "permission-denied");
}

// Three picks by two members of four are two voters, whoever may read the votes.
TEST_F(PollsTabVotesTest, TurnoutCountsPeopleNotPicks) {
  for (bool anonymous : {false, true}) {
    seedPoll("p1", "bob",
             {{"allowMultiple", true},
              {"anonymous", anonymous},
              {"options", docdb::Array{"A", "B", "C"}},
              {"voteCounts", docdb::Array{qint64(0), qint64(0), qint64(0)}}});
    // Bob picks options 0 and 1 and pat picks 1 again. Counting picks would give 3, counting
    // options with a vote would also give 2, but only the stored votes say how many people took
    // part.
    seed.set(vote("bob"), voteData("bob", {qint64(0), qint64(1)}));
    seed.set(vote("pat"), voteData("pat", {qint64(1)}));
    harness.settle();
    auto* screen = place(new PollsScreen("t1"), 420);
    auto* subtitle = named<core::ui::ThemedText>(named<QWidget>(screen, "poll_card_p1"), "subtitle");
    ASSERT_NE(subtitle, nullptr);
    // Only the end is compared, because pollVotedLine puts the creator's name in front when it is
    // known.
    EXPECT_TRUE(subtitle->text().endsWith("2 of 4 voted")) << subtitle->text().toStdString() << anonymous;
    // The next pass seeds p1 again, and its lookups should meet only the new tab.
    delete screen;
  }
}

TEST_F(PollsTabVotesTest, AClosedPollShowsNoLeadingAndOffersNoReminder) {
  seedPoll("p1", "bob", {{"status", "closed"}, {"voteCounts", docdb::Array{qint64(2), qint64(0)}}});
  seed.set(vote("bob"), voteData("bob", {qint64(0)}));
  seed.set(vote("cy"), voteData("cy", {qint64(0)}));
  harness.settle();
  // The detail pane exists only in the wide form. With no open poll to prefer, the closed one is
  // shown without a click.
  auto* screen = place(new PollsScreen("t1"), 1200);
  auto* pane = dynamic_cast<PollDetailPane*>(named<QWidget>(screen, "poll_detail_pane"));
  ASSERT_NE(pane, nullptr);
  const auto rows = pane->rows();
  // An empty list would let the loop below pass without checking anything.
  ASSERT_FALSE(rows.empty());
  // The first option has 2 votes against 0 and is plainly ahead, yet no row of a closed poll may
  // mark it.
  for (PollOptionRow* row : rows) EXPECT_FALSE(row->showsLeading());
  EXPECT_NE(named<QWidget>(pane, "non_voters"), nullptr) << "who did not vote still shows";
  EXPECT_EQ(named<QWidget>(pane, "remind"), nullptr) << "a closed poll reminds nobody";
}

// A closed poll's sheet names people as the team knows them (their own
// names, not this season's roster names) and scrolls when it is long.
TEST_F(PollsTabVotesTest, TheClosedSheetNamesMembersAndScrolls) {
  seed.team("t1", {{"name", "Otters"}, {"currentSeasonId", "s1"}});
  seed.season("t1", "s1", 0);
  for (const char* name : {"ada", "cy", "bob", "pat"}) seed.rosterEntry("t1", "s1", uid(name));
  // Gives bob a roster name unlike his own, so the sheet reveals which of the two it uses.
  seed.rosterEntry("t1", "s1", uid("bob"), {{"displayName", "Bobby on the roster"}});
  docdb::Array options, counts;
  // Thirty options are far more than fit in the height of 560 used below.
  for (int i = 0; i < 30; ++i) {
    options.push_back(QString("Option %1").arg(i));
    counts.push_back(qint64(0));
  }
  seedPoll("p1", "ada", {{"status", "closed"}, {"options", options}, {"voteCounts", counts}});
  harness.settle();
  harness.root().resize(420, 560);
  auto* screen = place(new PollsScreen("t1"), 420);
  // place() sets the height to 900, so the lower height has to be applied again to both the screen
  // and the root.
  screen->resize(420, 560);
  harness.root().resize(420, 560);
  harness.settle();
  QWidget* row = nullptr;
  // Finds the row by its type and not by an object name; only one closed poll is seeded, so there
  // is one match to expect.
  for (QWidget* widget : screen->findChildren<QWidget*>()) {
    if (dynamic_cast<ClosedPollRow*>(widget)) row = widget;
  }
  ASSERT_NE(row, nullptr);
  input::click(row);
  harness.settle();

  // Searched from the root, so it is found wherever below it the sheet is attached.
  auto* sheet = harness.root().findChild<QWidget*>("closed_poll_sheet");
  ASSERT_NE(sheet, nullptr);
  auto* names = sheet->findChild<core::ui::ThemedText*>("non_voter_names");
  ASSERT_NE(names, nullptr);
  EXPECT_TRUE(names->text().contains("Bob")) << names->text().toStdString();
  // Needed beside the check before it, because "Bobby on the roster" contains "Bob" too and would
  // satisfy that one alone.
  EXPECT_FALSE(names->text().contains("Bobby on the roster"));

  EXPECT_LE(sheet->height(), harness.root().height());
  auto* scroll = sheet->findChild<QScrollArea*>();
  ASSERT_NE(scroll, nullptr) << "the sheet scrolls";
  // A range above 0 means the content is taller than its viewport. Together with the height limit
  // above, this shows that the sheet scrolls and does not outgrow the window.
  EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0);
}

TEST_F(PollsTabVotesTest, PostingNeedsTwoOptions) {
  auto* screen = place(new CreatePollScreen("t1"), 420);
  // The question is filled in first, so that from here on the number of options alone decides
  // whether the button is dimmed.
  input::typeInto(screen->questionField()->findChild<QLineEdit*>(), "Postgame spot?");
  input::typeInto(screen->optionsEditor()->edits()[0], "Friday");
  EXPECT_TRUE(screen->sheet()->submitButton()->isDimmed()) << "one option is no poll";
  input::typeInto(screen->optionsEditor()->edits()[1], "Sunday");
  EXPECT_FALSE(screen->sheet()->submitButton()->isDimmed());
}

}  // namespace
}  // namespace qv::polls::testing
