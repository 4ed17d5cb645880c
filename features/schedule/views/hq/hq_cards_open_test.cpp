// Team HQ's schedule cards on a page of a router: what a tap opens, and a
// row whose answers did not load.
#include <gtest/gtest.h>

#include <QVBoxLayout>

#include "core/ui/controls/pav_button.h"
#include "features/schedule/data/schedule_fixture.h"
#include "features/schedule/views/hq/next_up_card.h"
#include "features/schedule/views/hq/schedule_card.h"
#include "features/teams/state/teams_screen_fixture.h"
#include "platform/testing/input/real_input.h"

namespace qv::schedule {
namespace {

namespace docdb = platform::docdb;
namespace input = platform::testing;
using teams::testing::labelledRoute;

// Both tests call join() before open(): join() signs Pat in and seeds the team, and the home
// page's builder reads uid when open() goes to the route.
class HqCardsOpenTest : public teams::testing::TeamsScreenTest {
 protected:
  void join() {
    uid = signInWithTeams("pat", {"t1"});
    seed.team("t1", {{"name", "Otters"}, {"currentSeasonId", "s1"}});
    seed.member("t1", uid, "player");
    seed.rosterEntry("t1", "s1", uid, {{"displayName", "Pat"}});
    // The second argument of today() puts e1 before e2, so e1 is the event on the next-up card and
    // the first row of the list, and e2 is the second row.
    events.event("t1", "s1", "e1", events.today(19, 1), "game");
    events.event("t1", "s1", "e2", events.today(19, 3));
    events.rsvp("t1", "s1", "e1", uid, "going");
  }
  // The home page holds both cards.
  void open() {
    platform::router::PageBuilder home = [this](const platform::router::RouteState&) {
      auto page = std::make_unique<QWidget>();
      auto* column = new QVBoxLayout(page.get());
      column->addWidget(new NextUpCard("t1", "s1", {teams::TeamMember{.uid = uid, .displayName = "Pat"}}));
      // The 1 is the number of playing members, the figure after the slash in "1/1".
      column->addWidget(new ScheduleCard("t1", "s1", 1, false));
      return platform::router::Page{.widget = std::move(page)};
    };
    // The route names must be the ones the cards ask the router for, "schedule" and
    // "event-detail".
    startRouter({{.path = "/teams/:teamId", .name = "home", .builder = std::move(home)},
                 labelledRoute("/teams/:teamId/schedule", "schedule"),
                 labelledRoute("/teams/:teamId/seasons/:seasonId/events/:eventId", "event-detail")},
                900, 900);
    go("/teams/t1");
    input::showForInput(harness.root());
  }
  template <class W>
  W* named(const char* name) const {
    return page()->findChild<W*>(QString::fromLatin1(name));
  }

  testing::EventSeeds events{harness};
  QString uid;
};

TEST_F(HqCardsOpenTest, TheCardsOpenTheEventTheyShow) {
  join();
  open();
  // The button pushes the event's page over the home page, so pop() brings the cards back for the
  // next tap.
  input::click(named<core::ui::PavButton>("review_rsvps"));
  EXPECT_EQ(location(), "/teams/t1/seasons/s1/events/e1");
  router->pop();
  harness.settle();
  input::click(named<QWidget>("my_rsvp_state_pill"));
  EXPECT_EQ(location(), "/teams/t1/seasons/s1/events/e1") << "\"You're going\" is the card's: it opens the event";
  router->pop();
  harness.settle();
  // at() throws when the second row is missing, where [] would read past the end.
  ScheduleCardRow* second = named<ScheduleCard>("schedule_card")->rows().at(1);
  input::click(second, QPoint(20, second->height() / 2));
  EXPECT_EQ(location(), "/teams/t1/seasons/s1/events/e2") << "a row opens its own event, not the list";
}

TEST_F(HqCardsOpenTest, ARowWhoseAnswersFailedDoesNotSayNobodyAnswered) {
  join();
  // Set before open(), so the card's first load of e2's answers meets the failure while those of
  // e1 load as usual.
  harness.trusted().faults().failNext("teams/t1/seasons/s1/events/e2/rsvps", 1, docdb::ErrorCode::Unavailable);
  open();
  const std::vector<ScheduleCardRow*>& rows = named<ScheduleCard>("schedule_card")->rows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]->headcountText(), "1/1");
  EXPECT_EQ(rows[1]->headcountText(), "Didn't load");
  // "?" stands for unknown; "-" would say that the answers loaded and held none from this user.
  EXPECT_EQ(rows[1]->youText(), "?");
}

}  // namespace
}  // namespace qv::schedule
