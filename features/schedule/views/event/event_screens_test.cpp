// One event's pages over the client's session with the access rules: the
// detail page with its tabs and RSVP panel, and the create-event form.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>

#include "core/records/timestamp_converter.h"
#include "core/ui/controls/eased_level.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/controls/pav_switch_row.h"
#include "core/ui/fields/pav_text_field.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/sheets/pav_form_sheet.h"
#include "features/schedule/data/schedule_fixture.h"
#include "features/schedule/views/common/rsvp_control.h"
#include "features/schedule/views/event/create_event_screen.h"
#include "features/schedule/views/event/event_detail_screen.h"
#include "features/schedule/views/event/rsvp_panel.h"
#include "features/schedule/views/lineups/event_lineup_view.h"
#include "features/teams/state/teams_screen_fixture.h"
#include "platform/testing/input/real_input.h"

namespace qv::schedule {
namespace {

namespace docdb = platform::docdb;
using teams::testing::labelledRoute;

// Each test calls joinAs first, because it fills uid and seeds the team, then seeds its events,
// and then calls open, which starts the router and shows the page. Tests of plain functions skip
// both calls.
class EventScreensTest : public teams::testing::TeamsScreenTest {
 protected:
  // Team t1 in season s1 with the players Ada and Bo, `role` signed in.
  void joinAs(const QString& role) {
    // Kept for the tests, since a user's answer is stored under the event at rsvps/<uid>.
    uid = signInWithTeams(role, {"t1"});
    seed.team("t1", {{"name", "Otters"}, {"currentSeasonId", "s1"}});
    seed.member("t1", uid, role.toLatin1().constData());
    // Any role but player is seeded as managerOnly, so a coach or captain is not among the playing
    // members unless a test seeds the entry again.
    seed.rosterEntry("t1", "s1", uid, {{"displayName", "Pat"}, {"managerOnly", role != "player"}});
    // The two names double as user ids. Neither player gets an answer seeded, so both count as
    // unanswered in the reminder tests.
    for (const char* name : {"ada", "bo"}) {
      seed.member("t1", name, "player");
      seed.rosterEntry("t1", "s1", name, {{"displayName", QString(name) + " Park"}});
    }
  }
  // `extra` travels with the pushed location; the create form's tests pass the season id in it.
  // The window starts 600 wide, which is the narrow layout with side margins of 20.
  void open(const QString& location, std::any extra = {}) {
    startRouter({labelledRoute("/teams/:teamId/schedule", "schedule"),
                 {.path = "/teams/:teamId/schedule/create", .name = "create-event", .builder = createEventPage()},
                 {.path = "/teams/:teamId/seasons/:seasonId/events/:eventId",
                  .name = "event-detail",
                  .builder = eventDetailPage()}},
                600, 900);
    // The schedule goes in first and the tested page is pushed over it, so a page that closes
    // itself has a location to return to.
    go("/teams/t1/schedule");
    push(location, std::move(extra));
    harness.settle();
  }
  // The search covers only what lies under page(), and gives null when nothing there has that name
  // and type.
  template <class W>
  W* named(const char* name) const {
    return page()->findChild<W*>(QString::fromLatin1(name));
  }
  // A widget that was never built and one hidden inside the page both give false, so a negative
  // check does not tell the two apart. isVisibleTo leaves out of account whether the page itself
  // is on screen.
  bool showsNamed(const char* name) const {
    QWidget* found = named<QWidget>(name);
    return found && found->isVisibleTo(page());
  }

  // Built from the base class's harness, which is constructed before this member.
  testing::EventSeeds events{harness};
  QString uid;
};

// Both links ask for tab=lines, so the event's type alone decides the different outcome.
TEST_F(EventScreensTest, APracticeHasNoTabsAndIgnoresLinesAGameOpensOnThem) {
  joinAs("coach");
  events.event("t1", "s1", "drill", events.today(19, 1), "practice");
  events.event("t1", "s1", "derby", events.today(19, 2), "game");
  open("/teams/t1/seasons/s1/events/drill?tab=lines");
  auto* practice = shown<EventDetailScreen>();
  ASSERT_NE(practice, nullptr);
  EXPECT_EQ(practice->title()->text(), "PRACTICE");
  EXPECT_FALSE(showsNamed("tab_lines"));
  EXPECT_TRUE(showsNamed("rsvp_panel")) << "a practice shows its details whatever the link asks";

  // Pushed over the practice page without a restart, so the lookups after this must find the
  // game's page and not the one beneath.
  push("/teams/t1/seasons/s1/events/derby?tab=lines");
  EXPECT_EQ(shown<EventDetailScreen>()->tab(), EventDetailTab::lines);
  EXPECT_FALSE(showsNamed("rsvp_panel"));
  EXPECT_TRUE(showsNamed("tab_details"));
  // The lineup stands inside the page's side margins, as the header does.
  auto* lineup = page()->findChild<EventLineupView*>();
  ASSERT_NE(lineup, nullptr);
  // The lineup is nested deeper than the page, so its corner is mapped to page coordinates first.
  // QRect::right() is the last pixel inside: on a page 600 wide, a lineup ending flush with the
  // margin has right 579, within the limit of 580.
  const QRect inPage(lineup->mapTo(page(), QPoint(0, 0)), lineup->size());
  EXPECT_GE(inPage.left(), 20);
  EXPECT_LE(inPage.right(), page()->width() - 20);
}

// The league records a result onto the team's entry for the game; the
// detail shows it as the team sees it, and only once there is one.
TEST_F(EventScreensTest, ALeagueGameShowsItsResultOnceRecorded) {
  joinAs("player");
  // The game began two hours ago by the seeded clock and is tied to league game g1, but holds no
  // scores yet.
  events.event("t1", "s1", "derby", seed.now().addSeconds(-7200), "game", {{"leagueGameId", "g1"}});
  open("/teams/t1/seasons/s1/events/derby");
  EXPECT_FALSE(showsNamed("event_result")) << "no result yet";
  // The scores arrive while the page is open, so this also checks that the detail follows a change
  // to the stored event and not just its first load. The write goes through the trusted handle,
  // not the signed-in player's session.
  harness.await(
      harness.trusted().doc("teams/t1/seasons/s1/events/derby").update({{"teamScore", 1}, {"opponentScore", 4}}));
  harness.settle();
  auto* result = named<core::ui::ThemedText>("event_result");
  ASSERT_TRUE(result && result->isVisibleTo(page()));
  // The team's own score comes first: 1 against 4 is a loss, hence the L.
  EXPECT_EQ(result->text(), QStringLiteral("FINAL · L 1 – 4"));
}

// Opened narrow and widened while shown, the header takes the wide
// margins, as the page opened wide has them, and back again.
TEST_F(EventScreensTest, TheDetailFollowsTheWindowWidth) {
  joinAs("player");
  events.event("t1", "s1", "derby", events.today(19, 2), "game");
  open("/teams/t1/seasons/s1/events/derby");
  // Looks the title up on every call, so the check holds even if the header was built anew. The -1
  // for a missing title can match neither 20 nor 32.
  const auto titleLeft = [&] {
    auto* title = named<QWidget>("event_title");
    return title ? title->mapTo(page(), QPoint(0, 0)).x() : -1;
  };
  EXPECT_EQ(titleLeft(), 20);
  // 1200 lies in the wide class, where the side margin is 32; going back to 600 must restore 20 on
  // the same open page.
  harness.root().resize(1200, 900);
  harness.settle();
  EXPECT_EQ(titleLeft(), 32);
  harness.root().resize(600, 900);
  harness.settle();
  EXPECT_EQ(titleLeft(), 20);
}

// No event is seeded under this id. With no type to name, the title falls back to the general word
// while the body shows the notice.
TEST_F(EventScreensTest, AMissingEventSaysItIsGone) {
  joinAs("player");
  open("/teams/t1/seasons/s1/events/nope");
  ASSERT_TRUE(showsNamed("event_gone"));
  EXPECT_EQ(shown<EventDetailScreen>()->title()->text(), "EVENT");
}

// One row of the reminder table. The name becomes part of the test's name, so it must be unique
// and made of letters and digits; negative hours mean the event has already begun.
struct RemindCase {
  const char* name;
  const char* role;
  int startsInHours;
  const char* remind;  // empty: no button
};

// EventScreensTest brings the gtest fixture and WithParamInterface only adds GetParam. The leading
// :: is needed because a plain `testing` here finds this namespace's own one.
class RemindOfferTest : public EventScreensTest, public ::testing::WithParamInterface<RemindCase> {};

TEST_P(RemindOfferTest, ManagersRemindTheUnansweredOfAFutureEventOnly) {
  joinAs(GetParam().role);
  // Widened to 64 bits before multiplying. 30 hours gives 108000 seconds ahead, and -1 gives a
  // start 3600 seconds ago.
  events.event("t1", "s1", "e1", seed.now().addSeconds(qint64(GetParam().startsInHours) * 3600), "game");
  open("/teams/t1/seasons/s1/events/e1");
  auto* panel = named<RsvpPanel>("rsvp_panel");
  ASSERT_NE(panel, nullptr);
  // A missing button is read as an empty label, so one comparison covers both the offered and the
  // withheld case.
  EXPECT_EQ(panel->remindButton() ? panel->remindButton()->label() : QString(), QString(GetParam().remind));
}

// Only the first row meets both conditions, a manager and a start still ahead; its 2 are Ada and
// Bo. The second row drops the future start, and the last two show that neither a captain nor a
// player is offered the button.
INSTANTIATE_TEST_SUITE_P(Cases, RemindOfferTest,
                         ::testing::Values(RemindCase{"coachBefore", "coach", 30, "Remind 2 unanswered"},
                                           RemindCase{"coachAfterTheStart", "coach", -1, ""},
                                           RemindCase{"captain", "captain", 30, ""},
                                           RemindCase{"player", "player", 30, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// A coach who plays and has not answered is not among those she reminds,
// and a reminder sent rests.
TEST_F(EventScreensTest, RemindLeavesTheSenderOutAndRestsOnceSent) {
  joinAs("coach");
  // Seeds the coach's entry again, now as a playing member. That makes three unanswered players,
  // and the label must still say 2.
  seed.rosterEntry("t1", "s1", uid, {{"displayName", "Pat"}, {"managerOnly", false}});
  events.event("t1", "s1", "e1", seed.now().addSeconds(30 * 3600), "game");
  open("/teams/t1/seasons/s1/events/e1");
  auto* panel = named<RsvpPanel>("rsvp_panel");
  ASSERT_NE(panel->remindButton(), nullptr);
  EXPECT_EQ(panel->remindButton()->label(), "Remind 2 unanswered") << "Ada and Bo, not the coach herself";
  platform::testing::click(panel->remindButton());
  EXPECT_EQ(snackbar(), "Reminded 2 players.");
  // The button is fetched from the panel again after the click, because its changed label makes
  // the slot build a new one; a pointer kept from before would be stale.
  ASSERT_NE(panel->remindButton(), nullptr);
  EXPECT_EQ(panel->remindButton()->label(), "Reminded");
  EXPECT_TRUE(panel->remindButton()->isDimmed()) << "sent once from here";
}

TEST_F(EventScreensTest, AnEventThatHasStartedTakesNoAnswer) {
  joinAs("player");
  // Started an hour ago, so the panel passes `closed` to its control.
  events.event("t1", "s1", "e1", seed.now().addSeconds(-3600), "game");
  open("/teams/t1/seasons/s1/events/e1");
  RsvpControl* control = named<RsvpPanel>("rsvp_panel")->rsvpControl();
  ASSERT_FALSE(control->buttons().empty());
  // A closed control still shows its buttons, only disabled; the check above keeps this loop from
  // passing on an empty list.
  for (core::ui::InkPressable* button : control->buttons()) EXPECT_FALSE(button->isEnabled());
  EXPECT_THROW(platform::testing::click(control->buttons().front()), std::logic_error) << "a person cannot press it";
  // The refused press must leave no trace in the store either.
  EXPECT_FALSE(seed.get("teams/t1/seasons/s1/events/e1/rsvps/" + uid).exists());
}

TEST_F(EventScreensTest, AnsweringInThePanelWritesTheUsersOwnRsvp) {
  joinAs("player");
  events.event("t1", "s1", "e1", events.today(19, 1), "game");
  open("/teams/t1/seasons/s1/events/e1");
  auto* panel = named<RsvpPanel>("rsvp_panel");
  ASSERT_NE(panel, nullptr);
  // Calls the panel directly, without a button, to test the way from answer to store and back. The
  // settle after it lets the write finish and the stream's queued rebuild run.
  panel->answer(RsvpStatus::notGoing);
  harness.settle();
  EXPECT_EQ(seed.get("teams/t1/seasons/s1/events/e1/rsvps/" + uid).data().at("status").toString(), "notGoing");
  // Once there is an answer, the first part of the narrow control stands for it.
  EXPECT_EQ(panel->rsvpControl()->parts().front().answer, RsvpStatus::notGoing)
      << "the panel follows the stored answer";
}

// A new answer changes the control in place: the same pill takes the new
// answer's colour (easing to it) and the pressed button keeps focus.
TEST_F(EventScreensTest, AChangedAnswerKeepsThePillAndEasesItsColour) {
  joinAs("player");
  events.event("t1", "s1", "e1", events.today(19, 1), "game");
  open("/teams/t1/seasons/s1/events/e1");
  auto* panel = named<RsvpPanel>("rsvp_panel");
  // With no answer yet the first button is the one for going, so this click stores "going" and
  // turns the front part into the pill.
  platform::testing::click(panel->rsvpControl()->buttons().front());
  harness.settle();
  RsvpControl* control = panel->rsvpControl();
  ASSERT_EQ(control->parts().front().look, RsvpPartLook::filledPill);
  auto* pill = dynamic_cast<RsvpAnswerPill*>(control->buttons().front());
  ASSERT_NE(pill, nullptr);
  EXPECT_EQ(pill->text(), "You're in");
  // The second button carries the answer that pressing it would give, here "Can't".
  core::ui::InkPressable* cant = control->buttons()[1];
  EXPECT_EQ(cant->toolTip(), "Can't");

  platform::testing::click(cant);
  harness.settle();
  EXPECT_EQ(seed.get("teams/t1/seasons/s1/events/e1/rsvps/" + uid).data().at("status").toString(), "notGoing");
  // The same pointers before and after prove that the status was set on the existing control. A
  // rebuilt one would lose the focus and start without an easing.
  ASSERT_EQ(panel->rsvpControl(), control) << "the control stays";
  ASSERT_EQ(control->buttons().front(), pill) << "and so does its pill";
  EXPECT_EQ(pill->text(), "Can't");
  EXPECT_EQ(pill->colour(), core::ui::Availability::out);
  EXPECT_EQ(pill->fade().target(), 1);
  // The easing is still under way after settle, so finish() below jumps to its end rather than
  // waiting for it.
  EXPECT_TRUE(pill->fade().moving()) << "the colour eases from In to Can't";
  pill->fade().finish();
  EXPECT_EQ(pill->fade().level(), 1);
  // The circle is the same widget but has swapped its offer: with "Can't" now in the pill, it
  // offers the other answer.
  EXPECT_EQ(control->buttons()[1], cant);
  EXPECT_TRUE(cant->hasFocus()) << "the pressed button keeps focus";
  EXPECT_EQ(cant->toolTip(), "You're in") << "it offers going now";

  // From 840 wide the answers are three labelled buttons.
  harness.root().resize(1000, 900);
  harness.settle();
  // Crossing the width class builds a new control, so it is read from the panel again; `control`
  // and `pill` from above must not be used past this point.
  ASSERT_NE(panel->rsvpControl(), nullptr);
  EXPECT_EQ(panel->rsvpControl()->parts().front().look, RsvpPartLook::outlinedButton);
  EXPECT_EQ(panel->rsvpControl()->parts()[1].look, RsvpPartLook::primaryButton) << "Can't, the current answer";
}

// The schedule beneath the detail is not shown, so the detail reports it.
TEST_F(EventScreensTest, AnAnswerThatFailsOnTheDetailIsReported) {
  joinAs("player");
  events.event("t1", "s1", "e1", events.today(19, 1), "game");
  open("/teams/t1/seasons/s1/events/e1");
  // Makes just the next write to this one document fail. The path needs uid, so joinAs must have
  // run, and it must equal the one the answer is written to.
  harness.trusted().faults().failNext("teams/t1/seasons/s1/events/e1/rsvps/" + uid, 1,
                                      docdb::ErrorCode::PermissionDenied);
  RsvpControl* control = named<RsvpPanel>("rsvp_panel")->rsvpControl();
  ASSERT_FALSE(control->buttons().empty());
  platform::testing::click(control->buttons().front());
  // Only checks that some message appears, so its wording may change freely.
  EXPECT_FALSE(snackbar().isEmpty()) << "the failed answer reaches the user";
  EXPECT_FALSE(seed.get("teams/t1/seasons/s1/events/e1/rsvps/" + uid).exists());
}

// Works on the form's data alone, with no sign-in and no page.
TEST_F(EventScreensTest, TheFormTrimsItsTextsAndKeepsSidesForMatchesOnly) {
  CreateEventForm form{.type = EventType::game,
                       .title = "  Rovers ",
                       .location = "   ",
                       .notes = " Bring water ",
                       .homeAway = HomeAway::away,
                       .jersey = JerseyShade::dark};
  NewEvent made = form.newEvent();
  EXPECT_EQ(made.title, "Rovers");
  // A text of nothing but spaces counts as not given: the field is absent rather than an empty
  // string.
  EXPECT_EQ(made.location, std::nullopt);
  EXPECT_EQ(made.notes, "Bring water");
  EXPECT_EQ(made.homeAway, HomeAway::away);
  EXPECT_EQ(made.jersey, JerseyShade::dark);
  // The form itself still holds away and dark after this; newEvent() leaves them out for a
  // practice.
  form.type = EventType::practice;
  made = form.newEvent();
  EXPECT_EQ(made.homeAway, std::nullopt) << "chosen before the type changed";
  EXPECT_EQ(made.jersey, std::nullopt);
  EXPECT_FALSE((CreateEventForm{.title = "   "}.canSubmit()));
}

// From 23:30 the next full hour would be midnight, so the start moves to 18:00 on the following
// day; from 0:20 it would be 1:00, so it moves to 18:00 the same day. At exactly 9:00 the result
// is 10:00, not 9:00, and 20:59 still gives 21:00.
TEST_F(EventScreensTest, TheDefaultStartIsTheNextFullHourByDayTheEveningAtNightAndTheDatesSpanAYear) {
  const core::DateTime lateEvening = core::DateTime::local(2026, 3, 7, 23, 30);
  EXPECT_EQ(defaultEventStart(lateEvening), core::DateTime::local(2026, 3, 8, 18, 0)) << "not midnight";
  EXPECT_EQ(defaultEventStart(core::DateTime::local(2026, 3, 7, 0, 20)), core::DateTime::local(2026, 3, 7, 18, 0))
      << "not 1 AM";
  EXPECT_EQ(defaultEventStart(core::DateTime::local(2026, 3, 7, 9, 0)), core::DateTime::local(2026, 3, 7, 10, 0));
  EXPECT_EQ(defaultEventStart(core::DateTime::local(2026, 3, 7, 20, 59)), core::DateTime::local(2026, 3, 7, 21, 0));
  // The range opens one day before today and closes on the same date a year later.
  const auto [first, last] = eventDateBounds(core::DateTime::local(2026, 3, 7, 12, 0));
  EXPECT_EQ(first, QDate(2026, 3, 6));
  EXPECT_EQ(last, QDate(2027, 3, 7));
  // Only the date is replaced; the time of 23:30 stays.
  EXPECT_EQ(withEventDate(lateEvening, QDate(2026, 4, 1)), core::DateTime::local(2026, 4, 1, 23, 30));
}

TEST_F(EventScreensTest, CreatingAGameStoresItAndClosesThePage) {
  joinAs("coach");
  open("/teams/t1/schedule/create", QString("s1"));
  auto* screen = shown<CreateEventScreen>();
  ASSERT_NE(screen, nullptr);
  // Three are the seeded roster entries, the coach's own included.
  EXPECT_EQ(screen->rsvpSwitch()->explanation(), "Notifies all 3 players");
  screen->titleField()->setText("  Rovers ");
  screen->toggleHomeAway(HomeAway::home);
  // The type goes to practice and back to game after home was chosen. The stored homeAway further
  // down shows that the choice survives the round trip.
  screen->setType(EventType::practice);
  EXPECT_EQ(screen->titleField()->labelText(), "WHAT IS IT");
  EXPECT_EQ(screen->titleField()->text(), "  Rovers ") << "the title stays when the label changes";
  screen->setType(EventType::game);
  platform::testing::click(screen->sheet()->submitButton());
  harness.settle();
  EXPECT_EQ(location(), "/teams/t1/schedule") << "stored, the page closes";
  const docdb::QuerySnapshot stored = harness.await(harness.trusted().collection("teams/t1/seasons/s1/events").get());
  ASSERT_EQ(stored.docs().size(), 1u);
  const docdb::Map event = stored.docs().front().data();
  EXPECT_EQ(event.at("title").toString(), "Rovers");
  EXPECT_EQ(event.at("type").toString(), "game");
  EXPECT_EQ(event.at("homeAway").toString(), "home");
  // Compared as a whole list, so a second event logged for the same creation would fail here too.
  EXPECT_EQ(analyticsEvents(), QStringList{"create_event type=game"});
}

// Typed into the time picker, "6:45 PM" is a quarter to seven in the evening.
TEST_F(EventScreensTest, ATimeTypedTwelveHourIsSavedAsTyped) {
  joinAs("coach");
  open("/teams/t1/schedule/create", QString("s1"));
  auto* screen = shown<CreateEventScreen>();
  ASSERT_NE(screen, nullptr);
  // Without a title the form would not submit, whatever time is chosen.
  platform::testing::typeInto(screen->titleField()->findChild<QLineEdit*>(), "Rovers");
  platform::testing::click(named<QWidget>("event_time_field"));
  QDialog* dialog = nullptr;
  // The picker is a window of its own and not a child of the page, so it is looked for among the
  // application's top-level widgets.
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->objectName() == "time_picker" && widget->isVisible()) dialog = static_cast<QDialog*>(widget);
  ASSERT_NE(dialog, nullptr);
  auto* text = dialog->findChild<QLineEdit*>("time_picker_text");
  // Emptied first so that the field holds only what is typed next.
  text->clear();
  platform::testing::typeInto(text, "6:45 PM");
  // Return confirms the picker, which has to happen before the form is submitted.
  platform::testing::pressKey(Qt::Key_Return);
  platform::testing::click(screen->sheet()->submitButton());
  const docdb::QuerySnapshot stored = harness.await(harness.trusted().collection("teams/t1/seasons/s1/events").get());
  ASSERT_EQ(stored.docs().size(), 1u);
  // The day stays that of the form's default start, worked out from the same seeded clock; only
  // the time becomes 18:45.
  const core::DateTime expected = withEventTime(defaultEventStart(seed.now()), QTime(18, 45));
  EXPECT_EQ(stored.docs().front().data().at("startTime"), *core::timestampToJson(expected));
}

// Calls submit() itself and not the button, so the refusal must come from the screen even when the
// button's state plays no part.
TEST_F(EventScreensTest, WithoutATitleNothingIsCreated) {
  joinAs("coach");
  open("/teams/t1/schedule/create", QString("s1"));
  auto* screen = shown<CreateEventScreen>();
  ASSERT_NE(screen, nullptr);
  screen->titleField()->setText("   ");
  screen->submit();
  harness.settle();
  // The form stays open, so the user can still add the title.
  EXPECT_EQ(location(), "/teams/t1/schedule/create");
  EXPECT_TRUE(harness.await(harness.trusted().collection("teams/t1/seasons/s1/events").get()).docs().empty());
}

// With nobody to notify, the text drops the number rather than saying 0.
TEST_F(EventScreensTest, TheRsvpSwitchExplainsWhoIsNotified) {
  EXPECT_EQ(rsvpSwitchExplanation(12), "Notifies all 12 players");
  EXPECT_EQ(rsvpSwitchExplanation(0), "Everyone on the roster can reply");
}

}  // namespace
}  // namespace qv::schedule
