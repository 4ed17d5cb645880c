// Answering an event and adding one, through the controllers.
#include <gtest/gtest.h>

#include "features/schedule/data/schedule_fixture.h"
#include "features/schedule/state/create_event_controller.h"
#include "features/schedule/state/event_providers.h"
#include "features/schedule/state/rsvp_controller.h"
#include "features/teams/state/teams_state_fixture.h"
#include "platform/testing/support/error_code.h"

namespace qv::schedule {
namespace {

namespace docdb = platform::docdb;
using platform::testing::errorCode;

// Drives the answer and create controllers through the harness's container, with seeds for what
// they read and a trusted view of what they wrote.
class ScheduleControllersTest : public teams::testing::TeamsStateTest {
 protected:
  template <class P>
  auto controller(const P& provider) {
    return harness.container().read(provider.notifier());
  }
  // A minimal event that starts tomorrow at ten and uses its id as the title as well.
  TeamEvent event(const QString& id) { return TeamEvent{.id = id, .title = id, .startTime = events.today(10, 1)}; }

  testing::EventSeeds events{harness};
};

TEST_F(ScheduleControllersTest, AnAnswerIsWrittenWholeAtTheClocksTimeAndLogged) {
  const QString uid = harness.signIn("ada");
  const auto state = keep(rsvpProvider);
  // Moves the harness clock away from the sign-in, so that the respondedAt expected below shows
  // the time was taken when answering.
  harness.advance(std::chrono::minutes(7));
  harness.await(controller(rsvpProvider)->setRsvp(event("e1"), "s1", RsvpStatus::notGoing, "t1"));
  EXPECT_TRUE(state.read().hasValue());
  // Compares the whole document, so an extra or missing field fails the test as well.
  EXPECT_EQ(events.get("teams/t1/seasons/s1/events/e1/rsvps/" + uid).data(),
            (docdb::Map{{"uid", uid}, {"status", "notGoing"}, {"respondedAt", testing::stamp(events.now())}}));
  EXPECT_EQ(analyticsEvents(), QStringList{"rsvp_set status=notGoing"});
}

TEST_F(ScheduleControllersTest, NothingHappensSignedOutOrWithoutAnEventId) {
  const auto state = keep(rsvpProvider);
  // The two calls each meet one half of the guard in setRsvp: first nobody is signed in, then
  // somebody is but the event has no id.
  harness.await(controller(rsvpProvider)->setRsvp(event("e1"), "s1", RsvpStatus::going, "t1"));
  harness.signIn("ada");
  harness.await(controller(rsvpProvider)->setRsvp(TeamEvent{}, "s1", RsvpStatus::going, "t1"));
  // Read through the trusted side, so the check doesn't depend on what the signed-in user may see.
  EXPECT_TRUE(harness.await(harness.trusted().collection("teams/t1/seasons/s1/events/e1/rsvps").get()).empty());
  EXPECT_TRUE(analyticsEvents().isEmpty());
  // The guard returns before the action begins, so the state must not be left loading.
  EXPECT_FALSE(state.read().isLoading());
}

TEST_F(ScheduleControllersTest, AFailedAnswerEndsInTheErrorStateWithoutAnEvent) {
  harness.signIn("ada");
  const auto state = keep(rsvpProvider);
  // The slash in the id is what makes this write fail, and the failure must land in the state
  // while the awaited call still ends normally.
  harness.await(controller(rsvpProvider)->setRsvp(event("e/1"), "s1", RsvpStatus::going, "t1"));
  ASSERT_TRUE(state.read().hasError());
  EXPECT_EQ(errorCode(state.read().error()->exception), QStringLiteral("invalid-argument"));
  EXPECT_TRUE(analyticsEvents().isEmpty());
}

TEST_F(ScheduleControllersTest, AddingAnEventStampsItsCreatorAndShowsUpcoming) {
  const QString uid = harness.signIn("ada");
  seed.team("t1", {{"currentSeasonId", "s1"}});
  // Kept from before the event is created, so the new event has to reach a list that was already
  // being listened to.
  const auto upcoming = keep(upcomingEventsProvider("t1"));
  const auto state = keep(createEventProvider);
  const NewEvent game{
      .type = EventType::game, .title = "Rovers", .start = events.today(19, 3), .homeAway = HomeAway::away};
  harness.await(controller(createEventProvider)->createEvent("t1", "s1", game));
  EXPECT_TRUE(state.read().hasValue());
  ASSERT_EQ(upcoming.read().value()->size(), 1u);
  const TeamEvent added = upcoming.read().value()->front();
  EXPECT_EQ(added.title, QStringLiteral("Rovers"));
  EXPECT_EQ(added.createdBy, uid);
  EXPECT_EQ(added.createdAt, events.now());
  EXPECT_EQ(added.homeAway, HomeAway::away);
  // No end was given, and none may be made up on the way.
  EXPECT_EQ(added.endTime, std::nullopt);
  EXPECT_EQ(analyticsEvents(), QStringList{"create_event type=game"});

  // Only a start is set here, with no title; nothing may be added, so the list stays at one.
  harness.await(controller(createEventProvider)->createEvent("t1", "s1", NewEvent{.start = events.today(9, 1)}));
  EXPECT_EQ(upcoming.read().value()->size(), 1u);
}

}  // namespace
}  // namespace qv::schedule
