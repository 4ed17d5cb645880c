// The schedule tab over the client's session with the access rules: its
// empty, narrow and wide layouts, answers, reminders and a long season.
#include "features/schedule/views/schedule/schedule_screen.h"

#include <gtest/gtest.h>

#include <QLocale>

#include "backend/chat/chat_server.h"
#include "core/ui/base/pressable.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/display/empty_state_card.h"
#include "core/ui/layout/pav_eyebrow.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/lists/pav_list_view.h"
#include "features/schedule/data/schedule_fixture.h"
#include "features/schedule/views/common/rsvp_control.h"
#include "features/schedule/views/schedule/month_views.h"
#include "features/schedule/views/schedule/next_up_agenda_card.h"
#include "features/schedule/views/schedule/schedule_list_pane.h"
#include "features/schedule/views/schedule/schedule_lists.h"
#include "features/teams/state/teams_screen_fixture.h"
#include "platform/testing/input/real_input.h"

namespace qv::schedule {
namespace {

namespace docdb = platform::docdb;
using teams::testing::labelledRoute;

class ScheduleScreenTest : public teams::testing::TeamsScreenTest {
 protected:
  ScheduleScreenTest() : TeamsScreenTest({&backend::chat::installChatServer}) {}

  // Team t1 in season s1 with the players Ada and Bo, `role` signed in as
  // Pat (on the playing roster only as a player).
  void joinAs(const QString& role) {
    uid = signInWithTeams(role, {"t1"});
    seed.team("t1", {{"name", "Otters"}, {"currentSeasonId", "s1"}});
    seed.season("t1", "s1", 0, "Spring");
    seed.member("t1", uid, role.toLatin1().constData());
    seed.rosterEntry("t1", "s1", uid, {{"displayName", "Pat"}, {"managerOnly", role != "player"}});
    for (const char* name : {"ada", "bo"}) {
      seed.member("t1", name, "player");
      seed.rosterEntry("t1", "s1", name, {{"displayName", QString(name) + " Park"}});
    }
  }
  ScheduleScreen* open(int width) {
    startRouter({{.path = "/teams/:teamId/schedule", .name = "schedule", .builder = schedulePage()},
                 labelledRoute("/teams/:teamId/schedule/create", "create-event"),
                 labelledRoute("/teams/:teamId/schedule/import", "import-games"),
                 labelledRoute("/teams/:teamId/seasons/:seasonId/events/:eventId", "event-detail")},
                width, 800);
    go("/teams/t1/schedule");
    harness.settle();
    return shown<ScheduleScreen>();
  }
  template <class W>
  W* named(const char* name) const {
    return page()->findChild<W*>(QString::fromLatin1(name));
  }
  bool showsNamed(const char* name) const {
    QWidget* found = named<QWidget>(name);
    return found && found->isVisibleTo(page());
  }
  void tap(const char* name) {
    auto* button = named<core::ui::PavButton>(name);
    ASSERT_NE(button, nullptr) << name;
    platform::testing::click(button);
    harness.settle();
  }

  testing::EventSeeds events{harness};
  QString uid;
};

struct EmptyCase {
  const char* role;
  bool offers;
};

class EmptyScheduleTest : public ScheduleScreenTest, public ::testing::WithParamInterface<EmptyCase> {};

TEST_P(EmptyScheduleTest, AnEmptySeasonOffersStaffTheFirstEventAndPlayersAWord) {
  joinAs(GetParam().role);
  open(600);
  ASSERT_TRUE(showsNamed("empty_schedule"));
  EXPECT_EQ(showsNamed("add_first_event"), GetParam().offers);
  EXPECT_EQ(showsNamed("import_first_games"), GetParam().offers);
  EXPECT_EQ(named<QWidget>("add_event_button"), nullptr) << "no floating button over the empty card";
  EXPECT_EQ(named<QWidget>("show_past"), nullptr) << "the bar has no actions without events";
  if (!GetParam().offers) return;
  tap("add_first_event");
  EXPECT_EQ(location(), "/teams/t1/schedule/create");
  EXPECT_EQ(std::any_cast<QString>(router->currentState().extra), "s1") << "the season travels as the extra";
}

INSTANTIATE_TEST_SUITE_P(Roles, EmptyScheduleTest,
                         ::testing::Values(EmptyCase{"coach", true}, EmptyCase{"player", false}),
                         [](const auto& info) { return std::string(info.param.role); });

TEST_F(ScheduleScreenTest, OnlyPastEventsNarrowSayNothingUpcomingAndLeadToThePast) {
  joinAs("coach");
  events.event("t1", "s1", "old", events.today(19, -3));
  open(600);
  ASSERT_TRUE(showsNamed("nothing_upcoming"));
  EXPECT_TRUE(showsNamed("show_past")) << "the season has events, so the bar offers them";
  EXPECT_TRUE(showsNamed("import_games"));
  EXPECT_TRUE(showsNamed("add_event_button"));
  tap("see_past_events");
  auto* past = named<PastEventsList>("past_events_list");
  ASSERT_NE(past, nullptr);
  ASSERT_NE(past->list(), nullptr);
  EXPECT_EQ(past->list()->model()->rowCount(), 1);
  EXPECT_FALSE(showsNamed("add_event_button")) << "not while the past shows";
  EXPECT_TRUE(showsNamed("show_upcoming"));

  emit past->list()->rowActivated(0);
  harness.settle();
  EXPECT_EQ(location(), "/teams/t1/seasons/s1/events/old");
}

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
  const auto maybe =
      std::find_if(parts.begin(), parts.end(), [](const RsvpPart& part) { return part.answer == RsvpStatus::maybe; });
  ASSERT_NE(maybe, parts.end());
  platform::testing::click(control->buttons()[size_t(maybe - parts.begin())]);
  harness.settle();
  EXPECT_EQ(seed.get("teams/t1/seasons/s1/events/e1/rsvps/" + uid).data().at("status").toString(), "maybe");
  EXPECT_EQ(analyticsEvents(), QStringList{"rsvp_set status=maybe"});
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
  EXPECT_EQ(eyebrow->shownText().toUpper(), month + " · 3 EVENTS · 2 UNANSWERED");
  EXPECT_FALSE(showsNamed("new_event")) << "only staff add events";
}

TEST_F(ScheduleScreenTest, TheWideEyebrowOfNothingUpcomingNamesTheCurrentMonth) {
  const core::DateTime now = events.today(12);
  const std::vector<ScheduleRow> none;
  const QString month =
      QLocale(QLocale::English, QLocale::UnitedStates).toString(now.localDate(), "MMMM yyyy").toUpper();
  EXPECT_EQ(paneEyebrow(none, none, false, now),
            (std::vector<PaneEyebrowSegment>{{month}, {QStringLiteral(" · 0 events")}}));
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

TEST_F(ScheduleScreenTest, AManagerRemindsTheUnansweredFromTheWidePanel) {
  joinAs("admin");
  events.event("t1", "s1", "e1", events.today(19, 1), "game");
  events.rsvp("t1", "s1", "e1", "ada", "going");
  open(1100);
  ASSERT_TRUE(showsNamed("next_event_panel"));
  tap("remind_button");
  EXPECT_EQ(snackbar(), "Reminded 1 player.") << "only Bo plays without an answer; the admin is manager-only";
  EXPECT_EQ(analyticsEvents(), QStringList{"rsvp_reminder_sent"});
  events.rsvp("t1", "s1", "e1", "bo", "maybe");
  harness.settle();
  EXPECT_FALSE(showsNamed("remind_button")) << "nobody left to remind";
}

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
  for (int i = 0; i < 5; ++i) events.event("t1", "s1", QString("e%1").arg(i), busy.addSeconds(i * 3600));
  open(1100);
  auto* toggle = dynamic_cast<core::ui::Pressable*>(named<QWidget>("toggle_month"));
  ASSERT_NE(toggle, nullptr);
  platform::testing::click(toggle);
  harness.settle();
  ASSERT_TRUE(showsNamed("large_month_grid"));
  int chips = 0;
  for (QWidget* chip : page()->findChildren<QWidget*>("month_event_chip")) chips += chip->isVisibleTo(page());
  EXPECT_EQ(chips, 3);
  EXPECT_EQ(named<core::ui::ThemedText>("more_events")->text(), "+2 more");

  // Narrow: dots for the day, at most three, and the selected day's (today's) list.
  harness.root().resize(600, 800);
  harness.settle();
  tap("toggle_month");
  ASSERT_TRUE(showsNamed("compact_month_grid"));
  int dots = 0;
  for (QWidget* cell : named<QWidget>("compact_month_grid")->findChildren<QWidget*>()) {
    if (auto* day = dynamic_cast<CompactDayCell*>(cell); day && day->day() == busy.localDate()) dots = day->dotCount();
  }
  EXPECT_EQ(dots, 3);
  int rows = 0;
  for (QWidget* row : page()->findChildren<QWidget*>("day_event_row")) rows += row->isVisibleTo(page());
  EXPECT_EQ(rows, 5);
  EXPECT_FALSE(showsNamed("nothing_scheduled"));
}

// A long season stays one painted list each way, not a widget per event.
TEST_F(ScheduleScreenTest, ThreeHundredEventsAndFortyPlayersStayOneList) {
  joinAs("coach");
  for (int i = 0; i < 40; ++i) seed.rosterEntry("t1", "s1", QString("p%1").arg(i), {{"displayName", "Player"}});
  for (int i = 0; i < 300; ++i)
    events.event("t1", "s1", QString("e%1").arg(i, 3, 10, QChar('0')), events.today(9, 1 + i / 3));
  open(600);
  auto* agenda = named<AgendaList>("agenda_list");
  ASSERT_NE(agenda, nullptr);
  EXPECT_EQ(agenda->list()->model()->rowCount(), 299);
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
