// Team HQ's schedule cards over the client's session with the access rules,
// and the pair that places two of them.
#include <gtest/gtest.h>

#include "core/ui/controls/pav_button.h"
#include "core/ui/layout/themed_text.h"
#include "features/schedule/data/schedule_fixture.h"
#include "features/schedule/views/hq/next_up_card.h"
#include "features/schedule/views/hq/roster_availability_card.h"
#include "features/schedule/views/hq/schedule_card.h"
#include "features/schedule/views/hq/team_hq_card_pair.h"
#include "features/teams/state/teams_client_fixture.h"
#include "platform/testing/input/real_input.h"

namespace qv::schedule {
namespace {

using core::ui::Availability;

// The tests that need data call join(), seed events and answers, and then place a card, which is
// settled by the time they look at it. Seeds written after that reach the card as live changes and
// need another settle().
class HqCardsTest : public teams::testing::TeamsClientTest {
 protected:
  // Team t1 in season s1: the signed-in player Pat, Ada and Bo.
  void join() {
    uid = signInWithTeams("pat", {"t1"});
    seed.team("t1", {{"name", "Otters"}, {"currentSeasonId", "s1"}});
    // The same three people go into the database and into members, the list the cards are given.
    // Pat's uid comes from the sign-in, so the tests use uid for Pat and the plain ids "ada" and
    // "bo" for the others.
    for (const QString& member : {uid, QString("ada"), QString("bo")}) {
      seed.member("t1", member, "player");
      seed.rosterEntry("t1", "s1", member, {{"displayName", member + " Park"}});
      members.push_back(teams::TeamMember{.uid = member, .displayName = member + " Park"});
    }
  }
  template <class W>
  W* place(W* card) {
    // The card becomes a child of the harness root, which deletes it at the end unless the test
    // does so first. settle() comes last so that the loads started by showing the card are done
    // before the test reads it.
    harness.root().resize(900, 700);
    card->setParent(&harness.root());
    card->resize(900, 600);
    card->show();
    harness.root().show();
    harness.settle();
    return card;
  }
  // The chips shown, not those of the contents each answer replaced. (The
  // chip has no meta-object of its own: found by name, not by class.)
  static QList<RosterAvailabilityChip*> chipsOf(const QWidget* card) {
    QList<RosterAvailabilityChip*> shown;
    // isVisibleTo() asks whether the chip would show if the card did, so it leaves out hidden
    // contents without depending on the window. The dynamic_cast needs no meta-object, unlike
    // findChildren() with the chip's own class.
    for (QWidget* widget : card->findChildren<QWidget*>("roster_availability_chip"))
      if (auto* chip = dynamic_cast<RosterAvailabilityChip*>(widget); chip && chip->isVisibleTo(card)) shown << chip;
    return shown;
  }
  QStringList texts(const QWidget* card, const char* key) const {
    QStringList shown;
    // Hidden texts are found too: unlike chipsOf(), this does not filter by visibility.
    for (const core::ui::ThemedText* text : card->findChildren<core::ui::ThemedText*>(QString::fromLatin1(key)))
      shown << text->text();
    return shown;
  }

  testing::EventSeeds events{harness};
  std::vector<teams::TeamMember> members;
  QString uid;
};

TEST_F(HqCardsTest, ThePairSitsSideBySideFrom700AndStacksBelow) {
  // 700 itself is already side by side; 699 is the widest that stacks.
  EXPECT_FALSE(TeamHqCardPair::sideBySideAt(699));
  EXPECT_TRUE(TeamHqCardPair::sideBySideAt(700));
  auto* first = new QWidget;
  auto* second = new QWidget;
  first->setFixedHeight(120);
  second->setFixedHeight(80);
  auto* pair = new TeamHqCardPair(first, second, &harness.root());
  harness.root().show();
  // The gap is 16: 700 - 16 leaves 684, of which the first takes two thirds, 456, and the second
  // starts at 456 + 16 = 472. The pair is as high as the taller of the two, 120.
  pair->setGeometry(0, 0, 700, pair->heightForWidth(700));
  pair->show();
  harness.settle();
  EXPECT_EQ(first->geometry(), QRect(0, 0, 456, 120)) << "two shares of the 684 left by the gap";
  EXPECT_EQ(second->geometry().topLeft(), QPoint(472, 0)) << "top-aligned";
  EXPECT_EQ(pair->heightForWidth(700), 120);
  // One pixel narrower, both take the full 699 and their heights add up with the gap between: the
  // second starts at 120 + 16 = 136 and the pair is 136 + 80 = 216 high.
  pair->setGeometry(0, 0, 699, pair->heightForWidth(699));
  harness.settle();
  EXPECT_EQ(first->geometry(), QRect(0, 0, 699, 120));
  EXPECT_EQ(second->geometry(), QRect(0, 136, 699, 80));
  EXPECT_EQ(pair->heightForWidth(699), 216);
}

TEST_F(HqCardsTest, TheCardsTexts) {
  // 7 March 2026 is a Saturday, which gives "SAT 03/07" in the title.
  const TeamEvent saturday{.type = EventType::game, .startTime = core::DateTime::local(2026, 3, 7, 10)};
  EXPECT_EQ(rosterAvailabilityTitle(std::nullopt), "ROSTER");
  EXPECT_EQ(rosterAvailabilityTitle(saturday), "ROSTER · AVAILABILITY FOR SAT 03/07");
  EXPECT_EQ(rosterPlayersText(1), "1 PLAYERS");
  EXPECT_EQ(myRsvpStateText(Availability::maybe, true), "You're a maybe");
  // Being signed out wins over the answer: even inYes gives the sign-in text.
  EXPECT_EQ(myRsvpStateText(Availability::inYes, false), "Sign in to RSVP");
  EXPECT_EQ(myRsvpStateText(Availability::noReply, true), "You haven't responded");
  const std::vector<AttendanceRow> answered{{.uid = "a", .availability = Availability::inYes}};
  // b and c name no availability and so keep the default, which counts as no reply: two
  // unanswered.
  const std::vector<AttendanceRow> open{{.uid = "a", .availability = Availability::inYes}, {.uid = "b"}, {.uid = "c"}};
  EXPECT_EQ(reviewLabel(answered), "Review RSVPs");
  EXPECT_EQ(reviewLabel(open), "Review · 2 unanswered");
  EXPECT_EQ(myAvailability(open, std::nullopt), Availability::noReply);
  EXPECT_EQ(myAvailability(open, QString("a")), Availability::inYes);
  EXPECT_DOUBLE_EQ(headcountFraction(3, 2), 1.0) << "more going than playing fills the bar, no more";
  // With nobody playing there is nothing to divide by, so the fraction is 0 by rule.
  EXPECT_DOUBLE_EQ(headcountFraction(1, 0), 0.0);
  EXPECT_DOUBLE_EQ(headcountFraction(1, 4), 0.25);
}

TEST_F(HqCardsTest, TheScheduleCardShowsTheNextFiveWithTheUsersAnswers) {
  join();
  // Seven events are seeded so that the limit of five cuts some off.
  for (int i = 1; i <= 7; ++i) events.event("t1", "s1", QString("e%1").arg(i), events.today(19, i));
  // "gone" is not on the roster, yet the answer counts: four going over the 2 handed to the card,
  // not over the three members.
  for (const QString& who : {uid, QString("ada"), QString("bo"), QString("gone")})
    events.rsvp("t1", "s1", "e1", who, "going");
  events.rsvp("t1", "s1", "e2", uid, "maybe");
  ScheduleCard* card = place(new ScheduleCard("t1", "s1", 2, false));
  ASSERT_EQ(card->rows().size(), 5u);
  EXPECT_EQ(card->rows()[0]->headcountText(), "4/2") << "every going answer counts, over the playing members";
  EXPECT_EQ(card->rows()[0]->youText(), "IN");
  EXPECT_EQ(card->rows()[1]->youText(), "MAYBE");
  // The third event has no answers at all, so the user's column shows a dash.
  EXPECT_EQ(card->rows()[2]->youText(), "-");
  EXPECT_TRUE(texts(card, "schedule_card_location").contains("-")) << "an event without a location";
  EXPECT_EQ(card->findChild<QWidget*>("schedule_card_add"), nullptr) << "only managers add";
}

// The type column is 92 wide: a game's side and jerseys take more lines
// of the pill there, all of them shown.
TEST_F(HqCardsTest, AGamesTagsWrapInTheTypeColumnInsteadOfBeingCut) {
  join();
  events.event("t1", "s1", "derby", events.today(19, 1), "game", {{"homeAway", "home"}, {"jersey", "dark"}});
  events.event("t1", "s1", "drill", events.today(19, 2), "practice");
  ScheduleCard* card = place(new ScheduleCard("t1", "s1", 2, false));
  const QList<QWidget*> pills = card->findChildren<QWidget*>("schedule_card_type");
  ASSERT_EQ(pills.size(), 2);
  for (const QWidget* pill : pills) {
    EXPECT_EQ(pill->width(), 92);
    // A pill as high as its own heightForWidth() at 92 has room for all its wrapped lines; a lower
    // one would cut some off.
    EXPECT_EQ(pill->height(), pill->heightForWidth(92));
  }
  // The pills are told apart by height, not by their place in the list. Were both equally high,
  // one of the two height checks below would fail, since the game must be over 24 and the practice
  // exactly 24.
  const auto isGame = [](const QWidget* a, const QWidget* b) { return a->height() > b->height(); };
  const QWidget* game = isGame(pills[0], pills[1]) ? pills[0] : pills[1];
  const QWidget* practice = game == pills[0] ? pills[1] : pills[0];
  EXPECT_GT(game->height(), 24) << "GAME · HOME · DARK JERSEYS takes more than a line";
  EXPECT_EQ(practice->height(), 24);
}

TEST_F(HqCardsTest, NextUpShowsTheUsersOwnStateOrNothingScheduled) {
  join();
  // No event is seeded yet, so the card is built with its empty content.
  NextUpCard* empty = place(new NextUpCard("t1", "s1", members));
  EXPECT_NE(empty->findChild<QWidget*>("next_up_empty"), nullptr);
  EXPECT_EQ(texts(empty, "next_up_nothing"), QStringList{"Nothing scheduled"});
  // The first card goes before the event is seeded, so what follows is seen by the second card
  // alone.
  delete empty;

  events.event("t1", "s1", "e1", events.today(19, 2), "game");
  events.rsvp("t1", "s1", "e1", uid, "maybe");
  events.rsvp("t1", "s1", "e1", "ada", "going");
  NextUpCard* card = place(new NextUpCard("t1", "s1", members));
  MyRsvpStatePill* pill = card->findChild<MyRsvpStatePill*>("my_rsvp_state_pill");
  ASSERT_NE(pill, nullptr);
  EXPECT_EQ(pill->text(), "You're a maybe");
  // A maybe is an answer too, so the pill is filled; it stays an outline for a signed-in user who
  // has not replied.
  EXPECT_TRUE(pill->isFilled());
  auto* review = card->findChild<core::ui::PavButton*>("review_rsvps");
  ASSERT_NE(review, nullptr);
  EXPECT_EQ(review->label(), "Review · 1 unanswered") << "Bo alone has not answered";
}

// Answers arriving for the shown event change the card in place: the card,
// its review button (focused) and the user's pill stay and say the new state.
TEST_F(HqCardsTest, NextUpTakesNewAnswersInPlace) {
  join();
  events.event("t1", "s1", "e1", events.today(19, 2), "game");
  events.rsvp("t1", "s1", "e1", "ada", "going");
  NextUpCard* card = place(new NextUpCard("t1", "s1", members));
  // hasFocus() is true only in the active window, so the root is shown for input before the button
  // gets the focus.
  platform::testing::showForInput(harness.root());
  // These pointers are kept to compare with what is found after the answers arrive: equal texts
  // alone would not show that the widgets survived.
  QWidget* frame = card->findChild<QWidget*>("next_up_card");
  auto* review = card->findChild<core::ui::PavButton*>("review_rsvps");
  MyRsvpStatePill* pill = card->findChild<MyRsvpStatePill*>("my_rsvp_state_pill");
  ASSERT_TRUE(frame && review && pill);
  EXPECT_EQ(review->label(), "Review · 2 unanswered");
  review->setFocus(Qt::TabFocusReason);

  // With Bo going and Pat a maybe nobody is left without a reply, so the label loses its count.
  // The confirmed figure is 2, Ada and Bo, as a maybe is not counted.
  events.rsvp("t1", "s1", "e1", "bo", "going");
  events.rsvp("t1", "s1", "e1", uid, "maybe");
  harness.settle();
  EXPECT_EQ(card->findChild<QWidget*>("next_up_card"), frame) << "the card stays";
  EXPECT_EQ(card->findChild<core::ui::PavButton*>("review_rsvps"), review);
  EXPECT_EQ(card->findChild<MyRsvpStatePill*>("my_rsvp_state_pill"), pill);
  EXPECT_EQ(review->label(), "Review RSVPs");
  EXPECT_TRUE(review->hasFocus());
  EXPECT_EQ(pill->text(), "You're a maybe");
  EXPECT_EQ(texts(card, "next_up_confirmed"), QStringList{"2"});

  // Another event first: the card shows it anew.
  events.event("t1", "s1", "e0", events.today(19, 1), "practice");
  harness.settle();
  EXPECT_NE(card->findChild<QWidget*>("next_up_card"), frame);
  // contains() is enough here because texts() may also find a title in content that has been
  // replaced but not yet deleted.
  EXPECT_TRUE(texts(card, "next_up_title").contains("e0"));
}

TEST_F(HqCardsTest, TheRosterCardColoursChipsOnlyForANextEvent) {
  join();
  RosterAvailabilityCard* none = place(new RosterAvailabilityCard("t1", "s1", members));
  QList<RosterAvailabilityChip*> chips = chipsOf(none);
  ASSERT_EQ(chips.size(), 3);
  EXPECT_FALSE(chips.front()->isFilled());
  EXPECT_EQ(chips.front()->badgeTextColor(), QColor(Qt::white)) << "as given, over an unfilled circle";
  delete none;

  events.event("t1", "s1", "e1", events.today(19, 2), "game");
  events.rsvp("t1", "s1", "e1", "ada", "going");
  RosterAvailabilityCard* card = place(new RosterAvailabilityCard("t1", "s1", members));
  // The list must be filled again: its old pointers lead to chips deleted with the first card.
  chips = chipsOf(card);
  ASSERT_EQ(chips.size(), 3);
  int filled = 0;
  // isFilled() adds 1 for a filled chip and 0 for the rest.
  for (const RosterAvailabilityChip* chip : chips) filled += chip->isFilled();
  EXPECT_EQ(filled, 1) << "Ada answered; the others have no answer to colour";
}

}  // namespace
}  // namespace qv::schedule
