// The schedule's providers over the in-memory database and the harness clock.
#include "features/schedule/state/event_providers.h"

#include <gtest/gtest.h>

#include "features/schedule/data/schedule_fixture.h"
#include "features/schedule/state/schedule_rows.h"
#include "features/teams/state/teams_state_fixture.h"
#include "platform/testing/support/record_ids.h"

namespace qv::schedule {
namespace {

using platform::testing::idsOf;

// The seeds write through the harness of the base class, which is constructed before this member,
// so seeded times and the providers share one clock.
class EventProvidersTest : public teams::testing::TeamsStateTest {
 protected:
  testing::EventSeeds events{harness};
};

TEST_F(EventProvidersTest, WithoutARunningSeasonEverythingIsEmpty) {
  seed.team("t1");
  seed.member("t1", "u1", "player");
  // The event and its answer do exist under s1, but the team names no current season. Empty
  // results therefore come from the season check and not from missing data.
  events.event("t1", "s1", "e1", events.today(10, 1));
  events.rsvp("t1", "s1", "e1", "u1", "going");
  EXPECT_TRUE(dataOf(upcomingEventsProvider("t1")).empty());
  EXPECT_TRUE(dataOf(pastEventsProvider("t1")).empty());
  EXPECT_EQ(dataOf(nextEventProvider("t1")), std::nullopt);
  EXPECT_TRUE(dataOf(rsvpsByUidProvider("t1", "e1")).empty());
  EXPECT_TRUE(dataOf(nextEventRsvpsProvider("t1")).empty());
  EXPECT_TRUE(dataOf(scheduleRowsProvider("t1")).empty());
}

TEST_F(EventProvidersTest, UpcomingFromMidnightAndTheNextEventWithItsAnswers) {
  seed.team("t1", {{"currentSeasonId", "s1"}});
  // Seeded out of time order, so the expected lists also prove the sorting. The first argument of
  // `today` is the hour and the second the day offset: 18 and -1 is yesterday evening.
  events.event("t1", "s1", "yesterday", events.today(18, -1));
  events.event("t1", "s1", "tomorrow", events.today(10, 1));
  events.event("t1", "s1", "this-morning", events.today(8));
  events.rsvp("t1", "s1", "this-morning", "u1", "maybe");
  // Held for the whole test, because these providers are released when nothing watches them; it
  // keeps the chain from season to next event to answers alive.
  const auto next = keep(nextEventRsvpsProvider("t1"));
  EXPECT_EQ(idsOf(dataOf(upcomingEventsProvider("t1"))), (QStringList{"this-morning", "tomorrow"}));
  EXPECT_EQ(idsOf(dataOf(pastEventsProvider("t1"))), QStringList{"yesterday"});
  EXPECT_EQ(dataOf(nextEventProvider("t1"))->id, QStringLiteral("this-morning"));
  EXPECT_EQ(dataOf(nextEventRsvpsProvider("t1")).find("u1")->status, RsvpStatus::maybe);
  EXPECT_EQ(dataOf(teamEventByIdProvider("t1", "s1", "tomorrow"))->title, QStringLiteral("tomorrow"));

  // After midnight a watched list keeps yesterday's bound; built again, it moves on.
  const auto upcoming = keep(upcomingEventsProvider("t1"));
  harness.advance(std::chrono::hours(24));
  // This write comes after midnight, and the list read next still starts at the old day.
  events.rsvp("t1", "s1", "this-morning", "u2", "going");
  EXPECT_EQ(idsOf(*upcoming.read().value()), (QStringList{"this-morning", "tomorrow"}));
  // Building the list again reads the clock anew. A day has passed, so `this-morning` now lies
  // before midnight, while `tomorrow` has become today at 10 and stays. The next event follows
  // because it watches the list.
  harness.container().invalidate(upcomingEventsProvider("t1"));
  EXPECT_EQ(idsOf(dataOf(upcomingEventsProvider("t1"))), QStringList{"tomorrow"});
  EXPECT_EQ(dataOf(nextEventProvider("t1"))->id, QStringLiteral("tomorrow"));
}

TEST_F(EventProvidersTest, RecentPastEventsStopAtSixAndTheSeasonsAtFiveHundred) {
  seed.team("t1", {{"currentSeasonId", "s1"}});
  // d1 is yesterday and d12 twelve days ago. Twelve events exceed the short limit of 6, which cuts
  // after d6, but stay below 500, so the season list returns them all.
  for (int day = 1; day <= 12; ++day) events.event("t1", "s1", QStringLiteral("d%1").arg(day), events.today(12, -day));
  EXPECT_EQ(idsOf(dataOf(pastEventsProvider("t1"))), (QStringList{"d1", "d2", "d3", "d4", "d5", "d6"}));
  const auto all = dataOf(seasonPastEventsProvider("t1"));
  ASSERT_EQ(all.size(), 12u);
  EXPECT_EQ(all.front().id, QStringLiteral("d1"));
  EXPECT_EQ(all.back().id, QStringLiteral("d12"));
}

TEST_F(EventProvidersTest, ScheduleRowsTallyThePlayingMembersAndShowMyAnswer) {
  const QString me = signInWithTeams("ada", {"t1"});
  seed.team("t1", {{"currentSeasonId", "s1"}});
  for (const QString& uid : {me, QStringLiteral("u2"), QStringLiteral("coach")}) seed.member("t1", uid, "player");
  // The coach is a member like the others, but `managerOnly` takes the coach out of the tally,
  // leaving two playing members.
  seed.rosterEntry("t1", "s1", "coach", {{"managerOnly", true}});
  events.event("t1", "s1", "e1", events.today(10, 1));
  events.event("t1", "s1", "e2", events.today(10, 2));
  events.rsvp("t1", "s1", "e1", me, "going");
  events.rsvp("t1", "s1", "e1", "coach", "going");
  events.rsvp("t1", "s1", "e2", "u2", "notGoing");
  const auto rows = keep(scheduleRowsProvider("t1"));
  std::vector<ScheduleRow> shown = dataOf(scheduleRowsProvider("t1"));
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].event.id, QStringLiteral("e1"));
  EXPECT_EQ(shown[0].tally, (RsvpTally{1, 0, 0, 1}));
  EXPECT_EQ(shown[0].myStatus, RsvpStatus::going);
  EXPECT_EQ(shown[1].tally, (RsvpTally{0, 0, 1, 1}));
  EXPECT_EQ(shown[1].myStatus, std::nullopt);

  // My answer moves one count from unanswered to maybe, from {0, 0, 1, 1} to {0, 1, 1, 0}; the sum
  // stays at the two playing members.
  events.rsvp("t1", "s1", "e2", me, "maybe");
  shown = dataOf(scheduleRowsProvider("t1"));
  EXPECT_EQ(shown[1].tally, (RsvpTally{0, 1, 1, 0}));
  EXPECT_EQ(shown[1].myStatus, RsvpStatus::maybe);
  EXPECT_EQ(scheduleRowsProvider("t1").toString(), QStringLiteral("scheduleRowsProvider(t1)"));
  EXPECT_EQ(teamEventByIdProvider("t1", "s1", "e1").toString(), QStringLiteral("teamEventByIdProvider(t1, s1, e1)"));
}

TEST_F(EventProvidersTest, PastScheduleRowsAreNewestFirst) {
  seed.team("t1", {{"currentSeasonId", "s1"}});
  seed.member("t1", "u1", "player");
  // The older event is seeded first, so the expected order has to come from the start times.
  events.event("t1", "s1", "older", events.today(12, -3));
  events.event("t1", "s1", "newer", events.today(12, -1));
  events.rsvp("t1", "s1", "older", "u1", "notGoing");
  const auto rows = keep(pastScheduleRowsProvider("t1"));
  const std::vector<ScheduleRow> shown = dataOf(pastScheduleRowsProvider("t1"));
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].event.id, QStringLiteral("newer"));
  EXPECT_EQ(shown[1].tally, (RsvpTally{0, 0, 1, 0}));
}

}  // namespace
}  // namespace qv::schedule
