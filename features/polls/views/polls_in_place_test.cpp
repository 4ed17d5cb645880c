// The polls tab voting wide, and its rows kept while votes arrive: the
// same row objects change their look in place, keep focus and ease their
// highlight, on the wide pane and on the narrow cards.
#include <gtest/gtest.h>

#include "backend/polls/polls_fixture.h"
#include "core/ui/controls/eased_level.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/layout/pav_hairline.h"
#include "core/ui/layout/themed_text.h"
#include "features/polls/views/poll_card.h"
#include "features/polls/views/poll_detail_pane.h"
#include "features/polls/views/poll_option_row.h"
#include "features/polls/views/poll_vote_form.h"
#include "features/polls/views/poll_voter_chips.h"
#include "features/polls/views/polls_screen.h"
#include "platform/docdb/database.h"
#include "platform/testing/input/real_input.h"

namespace qv::polls::testing {
namespace {

namespace input = platform::testing;

// Drives a real PollsScreen with simulated input against the seeded store. The tests hold on to
// row pointers across updates and compare them later, which is how they tell a row changed in
// place from one made again.
class PollsInPlaceTest : public PollsFixture {
 protected:
  // Signs in before the screen is built, so its first data is already this member's. The width
  // picks the layout: the tests use 1200 for the list with its detail pane and 420 for the cards.
  // The harness root owns the screen.
  PollsScreen* openAs(const char* who, int width) {
    harness.signIn(who);
    harness.root().resize(width, 900);
    auto* screen = new PollsScreen("t1", &harness.root());
    screen->resize(width, 900);
    screen->show();
    input::showForInput(harness.root());
    harness.settle();
    return screen;
  }
  // Returns the first descendant with this name that is also a W and not hidden within `in`, or
  // null. Hidden leftovers are skipped, so a null result means the widget is not on show.
  template <class W>
  static W* find(QWidget* in, const QString& name) {
    for (QWidget* widget : in->findChildren<QWidget*>(name)) {
      if (auto* found = dynamic_cast<W*>(widget); found && widget->isVisibleTo(in)) return found;
    }
    return nullptr;
  }
  static PollDetailPane* pane(QWidget* screen) { return find<PollDetailPane>(screen, "poll_detail_pane"); }
  static QWidget* bar(QWidget* screen) { return find<QWidget>(screen, "poll_action_bar"); }
  // Dereferences the found label unchecked, so the row must show its option text.
  static QString rowText(PollOptionRow* row) { return find<core::ui::ThemedText>(row, "option_text")->text(); }
  // Writes the vote document straight to the store, past the screen under test, then settles so
  // the update has reached the widgets on return.
  void otherVotes(const char* voter, docdb::Array indexes) {
    seed.set("teams/t1/polls/p1/votes/" + uid(voter), voteData(voter, std::move(indexes)));
    harness.settle();
  }
};

// Follows a single-choice vote from no vote to Friday to Sunday, with the same Friday row
// throughout.
TEST_F(PollsInPlaceTest, TheWidePaneVotesWithItsOwnRowsAndKeepsThemAsTheVoteArrives) {
  seedPoll("p1", "bob");
  PollsScreen* screen = openAs("pat", 1200);
  PollDetailPane* shown = pane(screen);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(find<QWidget>(shown, "poll_vote_form"), nullptr) << "not the narrow form";
  ASSERT_EQ(shown->rows().size(), 2u);
  int dividers = 0;
  // Counts by type, since the hairlines are not looked up by name; two options call for at least
  // two.
  for (QWidget* widget : shown->findChildren<QWidget*>())
    dividers += dynamic_cast<core::ui::PavHairline*>(widget) != nullptr;
  EXPECT_GE(dividers, 2) << "a divider over each option";
  PollOptionRow* friday = shown->rows()[0];
  EXPECT_EQ(find<core::ui::ThemedText>(friday, "option_text")->style().size, 18);
  EXPECT_EQ(friday->iconName(), "radio_button_unchecked");
  EXPECT_NE(find<QWidget>(bar(screen), "hint"), nullptr) << "Pick an option above.";

  // One tap is a complete vote here, so the document must exist without any button being pressed.
  input::click(friday);
  harness.settle();
  ASSERT_TRUE(seed.get("teams/t1/polls/p1/votes/" + uid("pat")).exists());
  ASSERT_EQ(shown, pane(screen)) << "the pane stays";
  ASSERT_EQ(shown->rows()[0], friday) << "the row stays and changes in place";
  EXPECT_EQ(friday->iconName(), "check_circle") << "the member's own choice";
  // Pat's vote is the only one, so Friday has 1 of 1.
  EXPECT_EQ(friday->countText(), "1 · 100%");
  EXPECT_TRUE(friday->showsLeading());
  // The chips are matched by type alone, with no name given.
  EXPECT_NE(find<PollVoterChips>(shown, QString()), nullptr) << "the voter's chip under the option";
  EXPECT_NE(find<QWidget>(bar(screen), "you_voted_pill"), nullptr);
  EXPECT_NE(find<QWidget>(bar(screen), "change_vote"), nullptr);

  // Changing the vote: the rows are tap targets again, the box eases to the
  // member's choice, and a second tap votes Sunday.
  input::click(find<QWidget>(bar(screen), "change_vote"));
  harness.settle();
  EXPECT_EQ(shown->rows()[0], friday);
  EXPECT_TRUE(friday->highlighted());
  // The target changes at once while the level eases towards it; finish() jumps to the end, so the
  // test needs no waiting.
  EXPECT_EQ(friday->highlight().target(), 1);
  friday->highlight().finish();
  EXPECT_EQ(friday->highlight().level(), 1);
  input::click(shown->rows()[1]);
  harness.settle();
  // The new choice replaces the old one: the document holds 1 alone, not 0 and 1.
  EXPECT_EQ(seed.get("teams/t1/polls/p1/votes/" + uid("pat")).data().at("optionIndexes"), docdb::Array{qint64(1)});
  EXPECT_EQ(shown->rows()[0], friday);
  EXPECT_FALSE(friday->highlighted());
}

// Ticks two options, lets another member's vote arrive in between, then sends both ticks with one
// button.
TEST_F(PollsInPlaceTest, AWideMultipleChoiceTicksRowsAndVotesFromTheActionBar) {
  seedPoll("p1", "bob",
           {{"allowMultiple", true},
            {"options", docdb::Array{"A", "B", "C"}},
            {"voteCounts", docdb::Array{qint64(0), qint64(0), qint64(0)}}});
  // Created 60 seconds before the seeded present, so that p1 is the poll the pane opens with.
  // Pat's stored vote for option 1 serves the switch at the end.
  seedPoll("p2", "bob", {{"allowMultiple", true}, {"createdAt", stamp(seed.now().addSeconds(-60))}});
  seed.set("teams/t1/polls/p2/votes/" + uid("pat"), voteData("pat", {qint64(1)}));
  PollsScreen* screen = openAs("pat", 1200);
  PollDetailPane* shown = pane(screen);
  ASSERT_NE(shown, nullptr);
  auto* vote = find<core::ui::PavButton>(bar(screen), "poll_vote_button");
  ASSERT_NE(vote, nullptr) << "Vote sits in the action bar";
  EXPECT_EQ(vote->label(), "Vote");
  EXPECT_TRUE(vote->isDimmed()) << "nothing ticked yet";

  PollOptionRow* a = shown->rows()[0];
  PollOptionRow* c = shown->rows()[2];
  input::click(a);
  input::click(c);
  // Ticks are listed in the order they were tapped, and nothing is stored yet.
  EXPECT_EQ(shown->pending(), (QList<qint64>{0, 2}));
  EXPECT_EQ(shown->rows()[0], a);
  EXPECT_TRUE(c->hasFocus()) << "ticking keeps the rows";
  EXPECT_EQ(a->highlight().target(), 1);
  // Must be checked before finish(), which ends the movement.
  EXPECT_TRUE(a->highlight().moving()) << "the box eases to its ticked look";
  a->highlight().finish();
  EXPECT_EQ(a->highlight().level(), 1);

  // Another member's vote arrives while the ticks are being put together.
  otherVotes("bob", {qint64(1)});
  // The pointer comparison comes first: focus and ticks mean little if the row was replaced.
  EXPECT_EQ(shown->rows()[2], c);
  EXPECT_TRUE(c->hasFocus()) << "new data keeps focus";
  EXPECT_EQ(shown->pending(), (QList<qint64>{0, 2})) << "and the ticks";
  // Only Bob's vote counts, 1 of 1; Pat's ticks on the other two options are not votes yet.
  EXPECT_EQ(shown->rows()[1]->countText(), "1 · 100%");

  ASSERT_FALSE(vote->isDimmed());
  input::click(vote);
  harness.settle();
  EXPECT_EQ(seed.get("teams/t1/polls/p1/votes/" + uid("pat")).data().at("optionIndexes"),
            (docdb::Array{qint64(0), qint64(2)}));
  // Voting swaps the button that had focus for this one, so focus has to be handed on rather than
  // lost.
  auto* change = find<QWidget>(bar(screen), "change_vote");
  ASSERT_NE(change, nullptr);
  EXPECT_TRUE(change->hasFocus()) << "the focus stays in the action bar it was in";

  // Another poll starts from its own stored choice.
  input::click(find<QWidget>(screen, "poll_list_row_p2"));
  harness.settle();
  // Shows that the ticks belong to one poll: p2 opens with its stored {1}, not with the {0, 2}
  // picked on p1.
  EXPECT_EQ(pane(screen)->pending(), QList<qint64>{1});
  EXPECT_EQ(rowText(pane(screen)->rows()[0]), "Friday");
}

// Repeats the in-place checks for the form inside a narrow card, where the card itself must
// survive as well as its rows.
TEST_F(PollsInPlaceTest, ANarrowCardKeepsItsRowsFocusAndTicksAsVotesArrive) {
  seedPoll("p1", "bob",
           {{"allowMultiple", true},
            {"options", docdb::Array{"A", "B", "C"}},
            {"voteCounts", docdb::Array{qint64(0), qint64(0), qint64(0)}}});
  PollsScreen* screen = openAs("pat", 420);
  auto* card = find<PollCard>(screen, "poll_card_p1");
  ASSERT_NE(card, nullptr);
  PollOptionRow* b = card->form()->rows()[1];
  input::click(b);
  EXPECT_TRUE(b->highlighted());
  EXPECT_TRUE(b->highlight().moving());

  // Two votes arrive one after the other, so the rows have to last through repeated updates and
  // not just the first.
  otherVotes("bob", {qint64(1)});
  otherVotes("cy", {qint64(0)});
  ASSERT_EQ(find<PollCard>(screen, "poll_card_p1"), card) << "the card stays";
  ASSERT_EQ(card->form()->rows()[1], b) << "and its rows";
  EXPECT_TRUE(b->hasFocus());
  // Pat's tick on B is still unsent, so it shows in pending but not in the count below.
  EXPECT_EQ(card->form()->pending(), QList<qint64>{1});
  // Bob chose B and Cy chose A, which makes B 1 of 2.
  EXPECT_EQ(b->countText(), "1 · 50%");
  b->highlight().finish();
  EXPECT_EQ(b->highlight().level(), 1);
}

}  // namespace
}  // namespace qv::polls::testing
