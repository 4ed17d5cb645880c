// The schedule tab over the client's session with the access rules: its
// empty, narrow and wide layouts, answers, reminders and a long season.
#include "features/schedule/views/schedule/schedule_screen.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QLocale>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolTip>

#include "backend/chat/chat_server.h"
#include "core/records/enum_names.h"
#include "core/theme/theme_access.h"
#include "core/ui/base/pressable.h"
#include "core/ui/base/styled_text.h"
#include "core/ui/controls/eased_level.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/display/empty_state_card.h"
#include "core/ui/display/sortable_header_row.h"
#include "core/ui/layout/pav_eyebrow.h"
#include "core/ui/layout/ruled_heading.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/lists/pav_list_view.h"
#include "core/ui/lists/record_list_model.h"
#include "features/schedule/data/schedule_fixture.h"
#include "features/schedule/views/common/rsvp_control.h"
#include "features/schedule/views/schedule/month_views.h"
#include "features/schedule/views/schedule/next_up_agenda_card.h"
#include "features/schedule/views/schedule/schedule_list_pane.h"
#include "features/schedule/views/schedule/schedule_lists.h"
#include "features/schedule/views/schedule/schedule_row_delegates.h"
#include "features/teams/state/teams_screen_fixture.h"
#include "platform/testing/input/real_input.h"

namespace qv::schedule {
namespace {

namespace docdb = platform::docdb;
using teams::testing::labelledRoute;

// Tests call joinAs() first, then seed events and answers, then open() the page at a width that
// picks the layout: 600 for narrow, 1100 for wide. The helpers search the current page.
class ScheduleScreenTest : public teams::testing::TeamsScreenTest {
 protected:
  ScheduleScreenTest() : TeamsScreenTest({&backend::chat::installChatServer}) {}

  // Team t1 in season s1 with the players Ada and Bo, `role` signed in as
  // Pat (on the playing roster only as a player).
  void joinAs(const QString& role) {
    // The uid exists from here on, so answers given by the signed-in user can be seeded only after
    // joinAs().
    uid = signInWithTeams(role, {"t1"});
    seed.team("t1", {{"name", "Otters"}, {"currentSeasonId", "s1"}});
    seed.season("t1", "s1", 0, "Spring");
    seed.member("t1", uid, role.toLatin1().constData());
    // A coach, captain or admin is manager-only here, and so is left out of the next event's
    // roster rows and not counted among its unanswered players.
    seed.rosterEntry("t1", "s1", uid, {{"displayName", "Pat"}, {"managerOnly", role != "player"}});
    // Both get a membership and a roster entry but no answer, so they count as unanswered until a
    // test seeds one.
    for (const char* name : {"ada", "bo"}) {
      seed.member("t1", name, "player");
      seed.rosterEntry("t1", "s1", name, {{"displayName", QString(name) + " Park"}});
    }
  }
  ScheduleScreen* open(int width) {
    // The schedule is the real page. The other routes are there so that the screen's pushes by
    // name have somewhere to go, and the tests check them by location.
    startRouter({{.path = "/teams/:teamId/schedule", .name = "schedule", .builder = schedulePage()},
                 labelledRoute("/teams/:teamId/schedule/create", "create-event"),
                 labelledRoute("/teams/:teamId/schedule/import", "import-games"),
                 labelledRoute("/teams/:teamId/seasons/:seasonId/events/:eventId", "event-detail")},
                width, 800);
    go("/teams/t1/schedule");
    // Lets the reads and the queued fill finish, so the returned screen already shows its data.
    harness.settle();
    return shown<ScheduleScreen>();
  }
  // Gives null when nothing has that name and also finds hidden widgets. Look a widget up again
  // after a change that may rebuild the view, since the old pointer can dangle.
  template <class W>
  W* named(const char* name) const {
    return page()->findChild<W*>(QString::fromLatin1(name));
  }
  bool showsNamed(const char* name) const {
    QWidget* found = named<QWidget>(name);
    // Asks about visibility relative to the page, so it works even when the window itself has not
    // been shown.
    return found && found->isVisibleTo(page());
  }
  // The shared load-error card, shown. (The card has no meta-object of its
  // own: found by cast, not by class.)
  bool showsLoadError() const {
    for (QWidget* widget : page()->findChildren<QWidget*>()) {
      auto* card = dynamic_cast<core::ui::EmptyStateCard*>(widget);
      if (card && card->isVisibleTo(page()) && card->title()->text() == "This didn't load.") return true;
    }
    return false;
  }
  // For PavButtons; the month toggle of the wide pane is another kind of widget and is clicked
  // directly. A failed assertion here ends this helper but not the test that called it.
  void tap(const char* name) {
    auto* button = named<core::ui::PavButton>(name);
    ASSERT_NE(button, nullptr) << name;
    platform::testing::click(button);
    harness.settle();
  }

  testing::EventSeeds events{harness};
  QString uid;
};

// A role and whether the empty schedule offers it the buttons to add an event and import games.
struct EmptyCase {
  const char* role;
  bool offers;
};

// Also used further down for a season that has past events alone, where the same two roles differ
// in the same way.
class EmptyScheduleTest : public ScheduleScreenTest, public ::testing::WithParamInterface<EmptyCase> {};

TEST_P(EmptyScheduleTest, AnEmptySeasonOffersStaffTheFirstEventAndPlayersAWord) {
  joinAs(GetParam().role);
  open(600);
  ASSERT_TRUE(showsNamed("empty_schedule"));
  EXPECT_EQ(showsNamed("add_first_event"), GetParam().offers);
  EXPECT_EQ(showsNamed("import_first_games"), GetParam().offers);
  // Null means the button was not made at all, which is stricter than being hidden.
  EXPECT_EQ(named<QWidget>("add_event_button"), nullptr) << "no floating button over the empty card";
  EXPECT_EQ(named<QWidget>("show_past"), nullptr) << "the bar has no actions without events";
  if (!GetParam().offers) return;
  tap("add_first_event");
  EXPECT_EQ(location(), "/teams/t1/schedule/create");
  // The cast throws if the extra is not a QString, so the type is checked along with the value.
  EXPECT_EQ(std::any_cast<QString>(router->currentState().extra), "s1") << "the season travels as the extra";
}

// Names the cases after the role, so a failure reads as coach or player.
INSTANTIATE_TEST_SUITE_P(Roles, EmptyScheduleTest,
                         ::testing::Values(EmptyCase{"coach", true}, EmptyCase{"player", false}),
                         [](const auto& info) { return std::string(info.param.role); });

// Goes through the narrow card for a season with no upcoming rows, then the past list behind it,
// then an event opened from that list.
TEST_F(ScheduleScreenTest, OnlyPastEventsNarrowSayNothingUpcomingAndLeadToThePast) {
  joinAs("coach");
  // Three days ago at 19:00, so the one event is past and the upcoming list is empty but loaded.
  events.event("t1", "s1", "old", events.today(19, -3));
  open(600);
  ASSERT_TRUE(showsNamed("nothing_upcoming"));
  EXPECT_TRUE(showsNamed("show_past")) << "the season has events, so the bar offers them";
  EXPECT_TRUE(showsNamed("import_games"));
  // The card takes the place of the agenda, yet hasEvents() is true through the past row, so staff
  // keep the floating button.
  EXPECT_TRUE(showsNamed("add_event_button"));
  tap("see_past_events");
  auto* past = named<PastEventsList>("past_events_list");
  ASSERT_NE(past, nullptr);
  ASSERT_NE(past->list(), nullptr);
  EXPECT_EQ(past->list()->model()->rowCount(), 1);
  EXPECT_FALSE(showsNamed("add_event_button")) << "not while the past shows";
  EXPECT_TRUE(showsNamed("show_upcoming"));

  // Sends the list's signal directly instead of clicking a painted row; the screen's open() does
  // the rest.
  emit past->list()->rowActivated(0);
  harness.settle();
  EXPECT_EQ(location(), "/teams/t1/seasons/s1/events/old");
}

// Wide, a season whose events are all past says so under the table's place,
// not a bare header; the staff can add the next event from it.
TEST_P(EmptyScheduleTest, OnlyPastEventsWideShowTheEmptyStateNotABareTable) {
  joinAs(GetParam().role);
  events.event("t1", "s1", "old", events.today(19, -3));
  open(1100);
  // The table must not exist here, as a header without rows would look like a list that failed to
  // fill.
  EXPECT_EQ(named<QWidget>("upcoming_events_table"), nullptr);
  ASSERT_TRUE(showsNamed("empty_schedule"));
  EXPECT_TRUE(showsNamed("toggle_past")) << "the past stays in reach";
  EXPECT_EQ(showsNamed("add_first_event"), GetParam().offers);
  if (!GetParam().offers) return;
  tap("add_first_event");
  EXPECT_EQ(location(), "/teams/t1/schedule/create");
}

// A schedule that did not load is not an empty one, at either width.
TEST_F(ScheduleScreenTest, AFailedReadShowsTheLoadErrorNotAnEmptySchedule) {
  joinAs("coach");
  events.event("t1", "s1", "e1", events.today(19, 1));
  // Set before open(), so the page's first reads of the events meet the failure.
  harness.trusted().faults().failNext("teams/t1/seasons/s1/events", 2, docdb::ErrorCode::Unavailable);
  open(600);
  for (int width : {600, 1100}) {
    // The second width crosses into the wide layout, which builds the scope and the body anew. The
    // error has to come through that rebuild too.
    harness.root().resize(width, 800);
    harness.settle();
    EXPECT_FALSE(showsNamed("empty_schedule")) << width;
    EXPECT_TRUE(showsLoadError()) << width;
  }
}

TEST_F(ScheduleScreenTest, AnEventsAnswersFailingAreNotEveryoneUnanswered) {
  joinAs("player");
  events.event("t1", "s1", "e1", events.today(19, 1));
  // The events themselves load and the answers to e1 fail. The rows carry tallies, so showing them
  // without the answers would count everybody as unanswered.
  harness.trusted().faults().failNext("teams/t1/seasons/s1/events/e1/rsvps", 2, docdb::ErrorCode::Unavailable);
  open(1100);
  EXPECT_EQ(named<UpcomingEventsTable>("upcoming_events_table"), nullptr);
  EXPECT_TRUE(showsLoadError());
}

// Follows an answer from the card's button to the stored record and the analytics entry.
TEST_F(ScheduleScreenTest, TheNarrowAgendaAnswersTheNextEventAsTheUser) {
  joinAs("player");
  events.event("t1", "s1", "e1", events.today(19, 1), "game");
  events.event("t1", "s1", "e2", events.today(19, 4));
  open(600);
  auto* agenda = named<AgendaList>("agenda_list");
  ASSERT_NE(agenda, nullptr);
  ASSERT_NE(agenda->list(), nullptr);
  EXPECT_EQ(agenda->list()->model()->rowCount(), 1) << "the first event is the NEXT UP card, not a row";
  RsvpControl* control = agenda->nextUp()->rsvpControl();
  ASSERT_NE(control, nullptr);
  const std::vector<RsvpPart>& parts = control->parts();
  // Looks for the answer by its value, then uses the same index in buttons(), as the parts and the
  // buttons share one order.
  const auto maybe =
      std::find_if(parts.begin(), parts.end(), [](const RsvpPart& part) { return part.answer == RsvpStatus::maybe; });
  ASSERT_NE(maybe, parts.end());
  platform::testing::click(control->buttons()[size_t(maybe - parts.begin())]);
  harness.settle();
  EXPECT_EQ(seed.get("teams/t1/seasons/s1/events/e1/rsvps/" + uid).data().at("status").toString(), "maybe");
  // Compares the whole list, so an answer logged twice would fail as well.
  EXPECT_EQ(analyticsEvents(), QStringList{"rsvp_set status=maybe"});
}

// A second answer comes back into the same agenda: the card, its control
// and pill stay, the pill easing from Maybe's colour to Can't's, and the
// pressed button keeps focus.
TEST_F(ScheduleScreenTest, TheAgendaTakesAChangedAnswerInPlace) {
  joinAs("player");
  events.event("t1", "s1", "e1", events.today(19, 1), "game");
  events.event("t1", "s1", "e2", events.today(19, 4));
  // With an answer already there, the control leads with a pill for it, and the change to another
  // answer has a colour to ease from.
  events.rsvp("t1", "s1", "e1", uid, "maybe");
  open(600);
  auto* agenda = named<AgendaList>("agenda_list");
  ASSERT_NE(agenda, nullptr);
  RsvpControl* control = agenda->nextUp()->rsvpControl();
  auto* pill = dynamic_cast<RsvpAnswerPill*>(control->buttons().front());
  ASSERT_NE(pill, nullptr);
  EXPECT_EQ(pill->colour(), core::ui::Availability::maybe);
  core::ui::InkPressable* second = control->buttons()[2];
  // Guards the index above: the pill comes first, then Going, then Can't.
  ASSERT_EQ(second->toolTip(), "Can't");
  platform::testing::click(second);
  harness.settle();
  EXPECT_EQ(seed.get("teams/t1/seasons/s1/events/e1/rsvps/" + uid).data().at("status").toString(), "notGoing");
  // The same address means that update() took the new rows. A rebuilt agenda would be another
  // widget, without the focus and the running fade.
  EXPECT_EQ(named<AgendaList>("agenda_list"), agenda) << "the agenda stays";
  ASSERT_EQ(agenda->nextUp()->rsvpControl(), control);
  ASSERT_EQ(control->buttons().front(), pill);
  EXPECT_EQ(pill->colour(), core::ui::Availability::out);
  EXPECT_TRUE(pill->fade().moving());
  // Settling leaves the fade under way, so the test ends it by hand before checking where it comes
  // to rest.
  pill->fade().finish();
  EXPECT_EQ(pill->fade().level(), 1);
  EXPECT_TRUE(second->hasFocus());
}

// The NEXT UP card is the top of the agenda, not a fixed band over it: the
// rows do not scroll on their own, and scrolling the page carries the card
// up with them.
TEST_F(ScheduleScreenTest, TheNextUpCardScrollsAwayWithTheAgenda) {
  joinAs("player");
  // Ids run from e00 to e19, padded so that their order as text matches their order by day,
  // starting tomorrow.
  for (int i = 0; i < 20; ++i)
    events.event("t1", "s1", QString("e%1").arg(i, 2, 10, QChar('0')), events.today(19, 1 + i));
  open(600);
  auto* agenda = named<AgendaList>("agenda_list");
  ASSERT_NE(agenda, nullptr);
  // The list has no scroll range of its own, which means it is as tall as its rows and leaves
  // scrolling to the page around it.
  EXPECT_EQ(agenda->list()->verticalScrollBar()->maximum(), 0);
  QScrollArea* page = nullptr;
  // Walks up from the list to the nearest scroll area, so the test does not depend on how many
  // widgets lie between.
  for (QWidget* up = agenda->list()->parentWidget(); up && !page; up = up->parentWidget()) {
    page = qobject_cast<QScrollArea*>(up);
  }
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(page->isAncestorOf(agenda->nextUp())) << "the card and the rows scroll as one";
  const int cardTop = agenda->nextUp()->mapTo(page->viewport(), QPoint(0, 0)).y();
  page->verticalScrollBar()->setValue(page->verticalScrollBar()->maximum());
  harness.settle();
  // Measures the card's lower edge in the viewport: below zero, the whole card has gone out at the
  // top. Its position before scrolling was taken above, to show that it began in view.
  EXPECT_LT(agenda->nextUp()->mapTo(page->viewport(), QPoint(0, agenda->nextUp()->height())).y(), 0);
  EXPECT_GE(cardTop, 0);
}

TEST_F(ScheduleScreenTest, TheWideEyebrowCountsTheMonthsEventsAndTheUsersUnanswered) {
  joinAs("player");
  for (const char* id : {"e1", "e2", "e3"})
    events.event("t1", "s1", id, events.today(19, 1 + QString(id).back().digitValue()));
  events.rsvp("t1", "s1", "e2", uid, "going");
  open(1100);
  auto* eyebrow = named<core::ui::PavEyebrow>("schedule_eyebrow");
  ASSERT_NE(eyebrow, nullptr);
  const QString month =
      QLocale(QLocale::English, QLocale::UnitedStates).toString(events.today(19, 2).localDate(), "MMMM yyyy").toUpper();
  // Three events, of which the user answered e2, leave two unanswered.
  EXPECT_EQ(eyebrow->shownText().toUpper(), month + " · 3 EVENTS · 2 UNANSWERED");
  EXPECT_FALSE(showsNamed("new_event")) << "only staff add events";
}

// Calls paneEyebrow() directly with rows made here, so no page is opened.
TEST_F(ScheduleScreenTest, TheWideEyebrowOfNothingUpcomingNamesTheCurrentMonth) {
  const core::DateTime now = events.today(12);
  const std::vector<ScheduleRow> none;
  const QString month =
      QLocale(QLocale::English, QLocale::UnitedStates).toString(now.localDate(), "MMMM yyyy").toUpper();
  EXPECT_EQ(paneEyebrow(none, none, false, now),
            (std::vector<PaneEyebrowSegment>{{month}, {QStringLiteral(" · 0 events")}}));
  // Three default rows are enough, since the past's eyebrow gives their number and no month.
  const std::vector<ScheduleRow> past(3);
  EXPECT_EQ(paneEyebrow(none, past, true, now), (std::vector<PaneEyebrowSegment>{{QStringLiteral(" 3 events")}}));
}

TEST_F(ScheduleScreenTest, TheWideTableAnswersARowAndOpensItsEvent) {
  joinAs("player");
  events.event("t1", "s1", "e1", events.today(19, 1), "game");
  events.event("t1", "s1", "e2", events.today(19, 3));
  open(1100);
  auto* table = named<UpcomingEventsTable>("upcoming_events_table");
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->list()->model()->rowCount(), 2) << "the wide table lists the next event too";
  // Row 1 is e2, because the wide table starts with the next event itself at row 0.
  table->answerRow(1, RsvpStatus::notGoing);
  harness.settle();
  EXPECT_EQ(seed.get("teams/t1/seasons/s1/events/e2/rsvps/" + uid).data().at("status").toString(), "notGoing");
  EXPECT_FALSE(showsNamed("new_event"));
  EXPECT_FALSE(showsNamed("remind_button")) << "players do not remind";
  table = named<UpcomingEventsTable>("upcoming_events_table");
  ASSERT_NE(table, nullptr) << "rebuilt with the answer";
  emit table->list()->rowActivated(0);
  harness.settle();
  EXPECT_EQ(location(), "/teams/t1/seasons/s1/events/e1");
}

// An answer given far down the wide table comes back into the same list:
// the scroll, the current row and the focus stay, the row's pill eases from
// Maybe's colour to Can't's and the eyebrow counts again.
TEST_F(ScheduleScreenTest, TheWideTableTakesAnAnswerInPlace) {
  joinAs("player");
  for (int i = 0; i < 20; ++i)
    events.event("t1", "s1", QString("e%1").arg(i, 2, 10, QChar('0')), events.today(19, 1 + i));
  // The ids start at e00, so e12 is row 12. It is the one answered event of twenty, hence the 19
  // unanswered below.
  events.rsvp("t1", "s1", "e12", uid, "maybe");
  open(1200);
  // Shows the window for real input, as keys and focus need an active window.
  platform::testing::showForInput(harness.root());
  auto* table = named<UpcomingEventsTable>("upcoming_events_table");
  ASSERT_NE(table, nullptr);
  core::ui::PavListView* list = table->list();
  list->setFocus(Qt::TabFocusReason);
  // Steps down one row at a time, as a user would, and gives up after twenty presses so that a
  // stuck list fails at the assertion below and does not loop forever.
  for (int i = 0; i < 20 && list->currentIndex().row() != 12; ++i) platform::testing::pressKey(Qt::Key_Down);
  ASSERT_EQ(list->currentIndex().row(), 12);
  // Taken before the answer and compared after it. It must be above zero, or a list that jumped
  // back to the top would pass unnoticed.
  const int scrolled = list->verticalScrollBar()->value();
  ASSERT_GT(scrolled, 0) << "the row lies below the first screenful";
  EXPECT_TRUE(named<core::ui::PavEyebrow>("schedule_eyebrow")->shownText().endsWith("· 19 UNANSWERED"));

  // The pill, then the Going and Can't circles: Right three times, Space.
  for (int i = 0; i < 3; ++i) platform::testing::pressKey(Qt::Key_Right);
  platform::testing::pressKey(Qt::Key_Space);
  harness.settle();
  EXPECT_EQ(seed.get("teams/t1/seasons/s1/events/e12/rsvps/" + uid).data().at("status").toString(), "notGoing");
  ASSERT_EQ(named<UpcomingEventsTable>("upcoming_events_table"), table) << "the table stays";
  EXPECT_EQ(table->list(), list);
  EXPECT_EQ(list->verticalScrollBar()->value(), scrolled);
  EXPECT_EQ(list->currentIndex().row(), 12);
  EXPECT_TRUE(list->hasFocus());
  const core::ui::EasedLevel* fade = table->answerFade("e12");
  ASSERT_NE(fade, nullptr);
  EXPECT_TRUE(fade->moving());
  // The table hands out its fade as const; the test ends it to check the final level without
  // waiting.
  const_cast<core::ui::EasedLevel*>(fade)->finish();
  EXPECT_EQ(fade->level(), 1);
  EXPECT_EQ(table->answerFade("e11"), nullptr) << "only the answered row eases";

  // Another player's answer elsewhere reaches the same list too.
  events.rsvp("t1", "s1", "e03", "ada", "going");
  harness.settle();
  EXPECT_EQ(named<UpcomingEventsTable>("upcoming_events_table"), table);
  // Row 3 is e03. The reference cast throws if the list ever gets another kind of model, so a
  // wrong model does not go unseen.
  const auto& row = dynamic_cast<ScheduleRowModel&>(*list->model()).record(3);
  EXPECT_EQ(row.tally.inCount, 1);
}

// Answering an event of the selected day in the month, narrow and wide:
// the day's list and its row stay, the pressed button keeps the focus and
// the row's figures follow.
class MonthDayAnswerTest : public ScheduleScreenTest, public ::testing::WithParamInterface<int> {};

TEST_P(MonthDayAnswerTest, TheDaysListTakesAnAnswerInPlace) {
  joinAs("player");
  const core::DateTime tomorrow = events.today(19, 1);
  events.event("t1", "s1", "e1", tomorrow, "game");
  // The earlier answer makes the day's figures change in two ways: the old one goes and the new
  // one arrives.
  events.rsvp("t1", "s1", "e1", uid, "maybe");
  open(GetParam());
  platform::testing::showForInput(harness.root());
  platform::testing::click(named<QWidget>("toggle_month"));
  harness.settle();
  auto* month = named<MonthView>("month_view");
  ASSERT_NE(month, nullptr);
  QWidget* dayCell = nullptr;
  // The month has one of the two grids, so this tells the layouts apart.
  if (month->compactGrid()) {
    // The compact grid also has cells for days outside its month, and the one to click has to
    // belong to it.
    for (CompactDayCell* cell : month->compactGrid()->cells())
      if (cell->day() == tomorrow.localDate() && cell->isInMonth()) dayCell = cell;
  } else {
    for (LargeDayCell* cell : month->largeGrid()->cells())
      if (cell->day() == tomorrow.localDate()) dayCell = cell;
  }
  ASSERT_NE(dayCell, nullptr);
  platform::testing::click(dayCell);
  harness.settle();
  // Looked up again because selecting a day refills the body; the pointers compared at the end are
  // taken after that.
  month = named<MonthView>("month_view");
  ASSERT_NE(month, nullptr);
  DayEventList* day = month->dayList();
  ASSERT_EQ(day->rows().size(), 1u);
  DayEventRow* eventRow = day->rows().front();
  RsvpControl* control = eventRow->rsvpControl();
  const std::vector<RsvpPart>& parts = control->parts();
  // Finds the Can't button by its answer, since the leading pill shifts the positions once there
  // is an answer.
  const auto cant = std::find_if(parts.begin(), parts.end(),
                                 [](const RsvpPart& part) { return part.answer == RsvpStatus::notGoing; });
  ASSERT_NE(cant, parts.end());
  core::ui::InkPressable* pressed = control->buttons()[size_t(cant - parts.begin())];
  auto* meta = eventRow->findChild<core::ui::ThemedText*>("day_event_meta");
  ASSERT_NE(meta, nullptr);
  EXPECT_EQ(meta->text(), "0 in · 1 maybe");

  platform::testing::click(pressed);
  harness.settle();
  EXPECT_EQ(seed.get("teams/t1/seasons/s1/events/e1/rsvps/" + uid).data().at("status").toString(), "notGoing");
  // These comparisons go from the outside in, from the month to its day list, the row and the
  // control, so the first failure shows at which level something was rebuilt.
  ASSERT_EQ(named<MonthView>("month_view"), month) << "the month stays";
  ASSERT_EQ(month->dayList(), day);
  ASSERT_EQ(day->rows().front(), eventRow);
  ASSERT_EQ(eventRow->rsvpControl(), control);
  // A count of zero maybes is left out and not written as "0 maybe".
  EXPECT_EQ(meta->text(), "0 in");
  EXPECT_TRUE(std::find(control->buttons().begin(), control->buttons().end(), pressed) != control->buttons().end())
      << "the pressed button is kept";
  EXPECT_TRUE(pressed->hasFocus());
}

// Names the cases after the layout that the width gives, with the wide one starting at 840.
INSTANTIATE_TEST_SUITE_P(Widths, MonthDayAnswerTest, ::testing::Values(600, 1100),
                         [](const auto& info) { return info.param < 840 ? "narrow" : "wide"; });

// The window widths at which the table's titles must read, and the tooltip
// of a title its cell still cuts.
TEST_F(ScheduleScreenTest, TheWideTableGivesTitlesRoomAndTipsWhatItCuts) {
  joinAs("player");
  const QString longTitle =
      "Practice at the north fields with the goalkeepers, then the whole squad for set pieces and a scrimmage";
  // One title is longer than its column at the widths used and the other is short, so the tooltip
  // can be checked both ways.
  events.event("t1", "s1", "e1", events.today(19, 1), "practice", {{"title", longTitle}});
  events.event("t1", "s1", "e2", events.today(19, 2), "practice", {{"title", "Practice"}});
  open(1200);
  platform::testing::showForInput(harness.root());
  // Covers the narrowest wide layout, 840, and moves both down and up, so the columns are checked
  // after shrinking as well as growing.
  for (int width : {1200, 840, 950, 1400}) {
    harness.root().resize(width, 800);
    harness.settle();
    auto* table = named<UpcomingEventsTable>("upcoming_events_table");
    ASSERT_NE(table, nullptr);
    // The rows are inset by 20 pixels on both sides, so the columns share the viewport's width
    // less 40.
    const auto columns = upcomingTableColumns(core::themeOf(table), table->list()->viewport()->width() - 40);
    EXPECT_GE(columns[1], kUpcomingTitleMinWidth) << "at " << width << " wide the title has room";
    for (int column = 0; column < 5; ++column) {
      core::ui::SortableHeaderCell* cell = table->header()->cell(column);
      // The title column is checked by its minimum width above, and a column that is hidden at
      // this width has nothing to read.
      if (!cell->isVisible() || column == 1) continue;
      // The label is measured on one line without cutting. The half pixel allows for rounding
      // between the column's share and the text's width.
      EXPECT_GE(columns[size_t(column)] + 0.5,
                core::ui::measureText(cell->labelStyle(), cell->shownLabel(), 1e9, {.elide = false}).width())
          << "at " << width << " wide the header of column " << column << " reads whole";
    }
  }
  harness.root().resize(1200, 800);
  harness.settle();
  auto* table = named<UpcomingEventsTable>("upcoming_events_table");
  QWidget* rows = table->list()->viewport();
  const auto columns = upcomingTableColumns(core::themeOf(table), rows->width() - 40);
  // Whether hovering the row's title shows a tooltip, and which.
  auto hover = [&](int row) {
    const QRect rect = table->list()->visualRect(table->list()->model()->index(row, 0));
    // Aims at the middle of the title: past the inset, the first column and the gap, then half of
    // the title column, and 24 pixels below the top of the row.
    const QPoint title(20 + int(columns[0] + kUpcomingTableGap + columns[1] / 2), rect.top() + 24);
    // Sends the help event itself, so the test does not wait for the delay before a real tooltip.
    QHelpEvent help(QEvent::ToolTip, title, rows->mapToGlobal(title));
    QApplication::sendEvent(rows, &help);
    // The event is accepted when the row answers it with a tooltip. The text alone would not do,
    // as the one from an earlier hover may still be there.
    return std::pair(help.isAccepted(), QToolTip::text());
  };
  EXPECT_EQ(hover(0), std::pair(true, longTitle)) << "a cut title has its tooltip";
  EXPECT_FALSE(hover(1).first) << "a whole title needs none";
}

// The table's answers say what they are when hovered, and the keyboard
// reaches them: Down to a row, Right onto its first answer, Space gives it.
TEST_F(ScheduleScreenTest, TheTablesAnswersHaveTipsAndTakeKeys) {
  joinAs("player");
  events.event("t1", "s1", "e1", events.today(19, 1), "game");
  events.event("t1", "s1", "e2", events.today(19, 2));
  open(1200);
  platform::testing::showForInput(harness.root());
  auto* table = named<UpcomingEventsTable>("upcoming_events_table");
  ASSERT_NE(table, nullptr);
  QWidget* rows = table->list()->viewport();
  const QModelIndex first = table->list()->model()->index(0, 0);
  const auto* delegate = dynamic_cast<const UpcomingTableRowDelegate*>(table->list()->itemDelegate());
  ASSERT_NE(delegate, nullptr);
  // The answers are painted by the delegate and are not widgets, so the test asks it which ones
  // the row has and where they lie.
  const std::vector<RsvpPart> answers =
      delegate->answersOf(core::themeOf(table), first, table->list()->visualRect(first));
  ASSERT_FALSE(answers.empty());

  // Hover the middle of the answers cell's leftmost answer.
  const QRect rect = table->list()->visualRect(first);
  std::optional<QPoint> onAnswer;
  // Moves left from the row's right edge until the delegate reports the first answer at that
  // point. The position comes from the same hit test that the mouse uses, so the test holds no
  // layout numbers.
  for (int x = rect.right(); x > rect.left() && !onAnswer; --x) {
    const QPoint at(x, rect.center().y());
    const auto part = delegate->answerAt(core::themeOf(table), first, rect, QPointF(at));
    if (part && part->answer == answers.front().answer) onAnswer = at;
  }
  ASSERT_TRUE(onAnswer);
  QHelpEvent help(QEvent::ToolTip, *onAnswer, rows->mapToGlobal(*onAnswer));
  QApplication::sendEvent(rows, &help);
  EXPECT_TRUE(help.isAccepted());
  EXPECT_EQ(QToolTip::text(), answers.front().text);

  table->list()->setFocus(Qt::TabFocusReason);
  platform::testing::pressKey(Qt::Key_Down);
  // Down may lead to row 1 if taking the focus had already made row 0 current; Up then returns to
  // the first row.
  if (table->list()->currentIndex().row() != 0) platform::testing::pressKey(Qt::Key_Up);
  ASSERT_EQ(table->list()->currentIndex().row(), 0);
  platform::testing::pressKey(Qt::Key_Right);
  platform::testing::pressKey(Qt::Key_Space);
  harness.settle();
  // Space gives the answer that Right moved onto, which is the first one the delegate listed.
  EXPECT_EQ(seed.get("teams/t1/seasons/s1/events/e1/rsvps/" + uid).data().at("status").toString(),
            core::enumName(answers.front().answer));
  EXPECT_EQ(location(), "/teams/t1/schedule") << "answering does not open the event";
}

TEST_F(ScheduleScreenTest, AManagerRemindsTheUnansweredFromTheWidePanel) {
  joinAs("admin");
  events.event("t1", "s1", "e1", events.today(19, 1), "game");
  // Ada has answered and the admin is manager-only, so Bo is the one player left to remind.
  events.rsvp("t1", "s1", "e1", "ada", "going");
  open(1100);
  ASSERT_TRUE(showsNamed("next_event_panel"));
  platform::testing::showForInput(harness.root());
  platform::testing::click(named<core::ui::PavButton>("remind_button"));
  EXPECT_EQ(snackbar(), "Reminded 1 player.") << "only Bo plays without an answer; the admin is manager-only";
  EXPECT_EQ(analyticsEvents(), QStringList{"rsvp_reminder_sent"});
  // The button changes through a queued refill after the outcome, so it is looked up once that has
  // run.
  harness.settle();
  auto* rested = named<core::ui::PavButton>("remind_button");
  ASSERT_NE(rested, nullptr);
  EXPECT_EQ(rested->label(), "Reminded");
  EXPECT_TRUE(rested->isDimmed()) << "not pressed again and again";
  // With Bo's answer the number of others unanswered falls to 0, and the button goes even though
  // the event counts as reminded.
  events.rsvp("t1", "s1", "e1", "bo", "maybe");
  harness.settle();
  EXPECT_FALSE(showsNamed("remind_button")) << "nobody left to remind";
}

// Being staff and being a manager are separate rights: panelOptions() gives the remind action to
// managers, and paneOptions() gives the new event to staff.
TEST_F(ScheduleScreenTest, ACaptainSeesNoRemind) {
  joinAs("captain");
  events.event("t1", "s1", "e1", events.today(19, 1), "game");
  open(1100);
  ASSERT_TRUE(showsNamed("next_event_panel"));
  EXPECT_FALSE(showsNamed("remind_button"));
  EXPECT_TRUE(showsNamed("new_event")) << "a captain is staff: it adds events";
}

TEST_F(ScheduleScreenTest, TheMonthShowsThreeOfADaysEventsAndCountsTheRest) {
  joinAs("player");
  // Today, so that the narrow month (the current one) shows the day too.
  const core::DateTime busy = events.today(9);
  // Five events an hour apart, from 9:00 to 13:00 on the same day.
  for (int i = 0; i < 5; ++i) events.event("t1", "s1", QString("e%1").arg(i), busy.addSeconds(i * 3600));
  open(1100);
  auto* toggle = dynamic_cast<core::ui::Pressable*>(named<QWidget>("toggle_month"));
  ASSERT_NE(toggle, nullptr);
  platform::testing::click(toggle);
  harness.settle();
  ASSERT_TRUE(showsNamed("large_month_grid"));
  int chips = 0;
  // Adds 1 for a chip that is visible, so chips that exist but are hidden do not count. Three
  // shown of five leave the "+2 more" below.
  for (QWidget* chip : page()->findChildren<QWidget*>("month_event_chip")) chips += chip->isVisibleTo(page());
  EXPECT_EQ(chips, 3);
  EXPECT_EQ(named<core::ui::ThemedText>("more_events")->text(), "+2 more");

  // Narrow: dots for the day, at most three, and the selected day's (today's) list.
  harness.root().resize(600, 800);
  harness.settle();
  // The narrow layout keeps its own month flag, so the month that was open in the wide pane has to
  // be opened again here.
  tap("toggle_month");
  ASSERT_TRUE(showsNamed("compact_month_grid"));
  int dots = 0;
  for (QWidget* cell : named<QWidget>("compact_month_grid")->findChildren<QWidget*>()) {
    // Picks the cell by its date. The dots stop at three even though the day has five events.
    if (auto* day = dynamic_cast<CompactDayCell*>(cell); day && day->day() == busy.localDate()) dots = day->dotCount();
  }
  EXPECT_EQ(dots, 3);
  // The selected day starts as today, so the list shows without a click. Unlike the chips and the
  // dots it is not cut short, and has five rows.
  int rows = 0;
  for (QWidget* row : page()->findChildren<QWidget*>("day_event_row")) rows += row->isVisibleTo(page());
  EXPECT_EQ(rows, 5);
  EXPECT_FALSE(showsNamed("nothing_scheduled"));
}

// Beside the side panel the grid keeps readable cells: the day's list goes
// under it until there is room for both side by side; a chip that cuts its
// text has the whole of it as its tooltip.
TEST_F(ScheduleScreenTest, TheBigMonthStaysReadableBesideThePanel) {
  joinAs("player");
  // The title is too long for a chip at this width, so the tooltip has something to add.
  events.event("t1", "s1", "e1", events.today(19, 1), "game", {{"title", "Semifinal against the Harbour Herons"}});
  // Wide enough for the side panel, but not for the grid and the day's list next to each other.
  open(960);
  platform::testing::showForInput(harness.root());
  platform::testing::click(named<QWidget>("toggle_month"));
  harness.settle();
  auto* grid = named<LargeMonthGrid>("large_month_grid");
  ASSERT_NE(grid, nullptr);
  auto* chip = grid->findChild<MonthEventChip*>("month_event_chip");
  ASSERT_NE(chip, nullptr);
  // Measured in the chip's own style and size, since another font would give another width for the
  // time.
  const core::TextStyle style = core::themeOf(chip).text.labelSmall.withSize(11);
  EXPECT_GE(chip->width() - 8, core::ui::measureText(style, "12:00 PM").width()) << "a time reads whole";
  EXPECT_TRUE(chip->elided());
  EXPECT_EQ(chip->toolTip(), chip->text());
  auto* day = named<QWidget>("day_event_list");
  ASSERT_TRUE(day->isVisibleTo(page()));
  // The list's top edge must be at or below the grid's bottom edge, both taken in the page's
  // coordinates.
  EXPECT_GE(day->mapTo(page(), QPoint()).y(), grid->mapTo(page(), QPoint(0, grid->height())).y()) << "under the grid";

  // With 1700 there is room for both, so now the list's left edge must be at or right of the
  // grid's right edge. The widgets are looked up again after the resize.
  harness.root().resize(1700, 800);
  harness.settle();
  grid = named<LargeMonthGrid>("large_month_grid");
  day = named<QWidget>("day_event_list");
  ASSERT_TRUE(day->isVisibleTo(page()));
  EXPECT_GE(day->mapTo(page(), QPoint()).x(), grid->mapTo(page(), QPoint(grid->width(), 0)).x()) << "beside it";
}

// A selected corner day tints only inside the grid's rounded box, and an
// empty day says so 14 pixels under its header.
TEST_F(ScheduleScreenTest, TheBigMonthKeepsItsCornersAndAnEmptyDaySaysSoUnderItsHeader) {
  joinAs("player");
  // An upcoming event away from the first week, whose Sunday gets selected.
  const int ahead = events.today(0, 1).localDate().day() > 7 ? 1 : 8;
  events.event("t1", "s1", "e1", events.today(19, ahead));
  open(1100);
  platform::testing::showForInput(harness.root());
  platform::testing::click(named<QWidget>("toggle_month"));
  harness.settle();
  auto* grid = named<LargeMonthGrid>("large_month_grid");
  ASSERT_NE(grid, nullptr);
  // Cell 6 is the last of the first row of seven, so it lies in the grid's top right corner.
  platform::testing::click(grid->cells()[6]);
  harness.settle();
  grid = named<LargeMonthGrid>("large_month_grid");
  ASSERT_NE(grid, nullptr);

  // The top-right cell is selected, the top-left one is not: their outer
  // corner pixels both show what lies behind the box.
  const LargeDayCell* left = grid->cells().front();
  const LargeDayCell* right = grid->cells()[6];
  const QImage image = grid->grab().toImage();
  // One pixel in from the outer corner, where the rounded box has already curved away and the
  // background shows.
  const QPoint leftCorner = left->mapTo(grid, QPoint(1, 1));
  const QPoint rightCorner = right->mapTo(grid, QPoint(right->width() - 2, 1));
  // The grabbed image is in device pixels, so widget positions are scaled by its ratio before a
  // pixel is read.
  EXPECT_EQ(image.pixelColor(leftCorner * image.devicePixelRatio()),
            image.pixelColor(rightCorner * image.devicePixelRatio()));
  // Near the lower edge and halfway across, away from the corner and the day's number. The two
  // cells have to differ here, or the equal corners above would prove nothing.
  const QPoint leftInside = left->mapTo(grid, QPoint(left->width() / 2, left->height() - 4));
  const QPoint rightInside = right->mapTo(grid, QPoint(right->width() / 2, right->height() - 4));
  EXPECT_NE(image.pixelColor(rightInside * image.devicePixelRatio()),
            image.pixelColor(leftInside * image.devicePixelRatio()))
      << "the selected cell is tinted away from its corner";

  auto* nothing = named<QWidget>("nothing_scheduled");
  ASSERT_TRUE(nothing && nothing->isVisibleTo(page()));
  auto* header = named<QWidget>("day_event_list")->findChild<core::ui::PavSectionHeader*>();
  ASSERT_NE(header, nullptr);
  // QRect's bottom() is the last row inside the rectangle, hence the extra 1: a header that ends
  // at 29 and a text that starts at 44 are 14 pixels apart.
  EXPECT_EQ(nothing->geometry().top() - header->geometry().bottom() - 1, 14);
}

// Another view opens at its own top: the month does not take over how far
// the table was scrolled (nor the table the past list's scroll).
TEST_F(ScheduleScreenTest, AnotherViewOpensAtItsTop) {
  joinAs("player");
  for (int i = 0; i < 20; ++i)
    events.event("t1", "s1", QString("e%1").arg(i, 2, 10, QChar('0')), events.today(19, 1 + i));
  open(1200);
  // A window only 640 high leaves the month grid less room than it needs, so it has a scroll
  // range.
  platform::testing::showForInput(harness.root(), QSize(1200, 640));
  auto* table = named<UpcomingEventsTable>("upcoming_events_table");
  ASSERT_NE(table, nullptr);
  // A distance the month could wrongly take over; the next check makes sure that the table really
  // moved.
  table->list()->verticalScrollBar()->setValue(200);
  ASSERT_EQ(table->list()->verticalScrollBar()->value(), 200);
  platform::testing::click(named<QWidget>("toggle_month"));
  harness.settle();
  auto* grid = named<LargeMonthGrid>("large_month_grid");
  ASSERT_NE(grid, nullptr);
  QScrollArea* area = nullptr;
  for (QWidget* up = grid->parentWidget(); up && !area; up = up->parentWidget()) area = qobject_cast<QScrollArea*>(up);
  ASSERT_NE(area, nullptr);
  // Without a range the position would be 0 in any case, and the last check would say nothing.
  ASSERT_GT(area->verticalScrollBar()->maximum(), 0) << "the grid is taller than its room";
  EXPECT_EQ(area->verticalScrollBar()->value(), 0);
}

// A long season stays one painted list each way, not a widget per event.
TEST_F(ScheduleScreenTest, ThreeHundredEventsAndFortyPlayersStayOneList) {
  joinAs("coach");
  // These players have roster entries alone, which is enough to make the roster long.
  for (int i = 0; i < 40; ++i) seed.rosterEntry("t1", "s1", QString("p%1").arg(i), {{"displayName", "Player"}});
  // Three events a day through integer division: e000 to e002 fall on tomorrow and e299 lands 100
  // days from now.
  for (int i = 0; i < 300; ++i)
    events.event("t1", "s1", QString("e%1").arg(i, 3, 10, QChar('0')), events.today(9, 1 + i / 3));
  open(600);
  auto* agenda = named<AgendaList>("agenda_list");
  ASSERT_NE(agenda, nullptr);
  // One fewer than the 300 events, because the first is the card above the list.
  EXPECT_EQ(agenda->list()->model()->rowCount(), 299);
  // Counts the widgets of the whole page. Fewer than the number of events means that the rows
  // cannot be a widget each.
  EXPECT_LT(page()->findChildren<QWidget*>().size(), 300);
  harness.root().resize(1100, 800);
  harness.settle();
  auto* table = named<UpcomingEventsTable>("upcoming_events_table");
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->list()->model()->rowCount(), 300);
  EXPECT_LT(page()->findChildren<QWidget*>().size(), 300);
}

}  // namespace
}  // namespace qv::schedule
