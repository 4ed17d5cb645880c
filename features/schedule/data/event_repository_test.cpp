// The event repository against the in-memory database, through the
// backend's session, with the harness's clock as the source of "today".
#include "features/schedule/data/event_repository.h"

#include <gtest/gtest.h>

#include "features/schedule/data/schedule_fixture.h"
#include "platform/async/testing/fake_clock.h"
#include "platform/testing/support/error_code.h"
#include "platform/testing/support/record_ids.h"

namespace qv::schedule {
namespace {

namespace docdb = platform::docdb;
using platform::testing::codeOf;
using platform::testing::idsOf;
using teams::testing::Delivered;

// GoogleTest builds a new fixture for each test, so no seeded data carries over. The harness must
// stay the first member: the seeds and the repository are constructed from it, and members are
// initialised in declaration order.
class EventRepositoryTest : public ::testing::Test {
 protected:
  platform::testing::FeatureHarness harness;
  testing::EventSeeds seed{harness};
  EventRepository events{harness.trusted(), harness.clock()};
};

// The events are seeded out of time order, so the expected lists check the sorting as well as the
// split. The 08:00 event counts as upcoming whatever hour the harness clock shows, while 18:00 the
// day before is past.
TEST_F(EventRepositoryTest, TodayStartsAtLocalMidnight) {
  seed.event("t1", "s1", "yesterday-evening", seed.today(18, -1));
  seed.event("t1", "s1", "tomorrow", seed.today(10, 1));
  seed.event("t1", "s1", "this-morning", seed.today(8));
  Delivered<std::vector<TeamEvent>> upcoming(events.watchUpcomingEvents("t1", "s1"));
  Delivered<std::vector<TeamEvent>> past(events.watchPastEvents("t1", "s1"));
  Delivered<std::vector<TeamEvent>> season(events.watchSeasonEvents("t1", "s1"));
  // Lets the pending snapshots arrive. Before this a list of values may still be empty, and
  // calling back() on it would be undefined.
  harness.settle();
  EXPECT_EQ(idsOf(upcoming.values.back()), (QStringList{"this-morning", "tomorrow"}));
  EXPECT_EQ(idsOf(past.values.back()), QStringList{"yesterday-evening"});
  EXPECT_EQ(idsOf(season.values.back()), (QStringList{"yesterday-evening", "this-morning", "tomorrow"}));
}

TEST_F(EventRepositoryTest, AStreamKeepsTheMidnightItWasBuiltWith) {
  seed.event("t1", "s1", "this-morning", seed.today(8));
  Delivered<std::vector<TeamEvent>> before(events.watchUpcomingEvents("t1", "s1"));
  harness.settle();
  // Moves the clock into the next local day, so seed.today below means that new day while the open
  // stream keeps the earlier midnight as its bound.
  harness.advance(std::chrono::hours(24));
  // A change after midnight: the old stream still counts yesterday as today.
  seed.event("t1", "s1", "added", seed.today(20));
  EXPECT_EQ(idsOf(before.values.back()), (QStringList{"this-morning", "added"}));
  // Built after the move, this query takes the new midnight, so the 08:00 event of the day before
  // drops out and only the 20:00 one remains.
  Delivered<std::vector<TeamEvent>> after(events.watchUpcomingEvents("t1", "s1"));
  harness.settle();
  EXPECT_EQ(idsOf(after.values.back()), QStringList{"added"});
}

TEST_F(EventRepositoryTest, PastEventsAreNewestFirstUpToTheLimit) {
  // The number grows with age: d1 is yesterday at noon and d12 is twelve days back. The default
  // limit of 6 therefore ends at d6, while 500 exceeds the dozen seeded and leaves d12 last.
  for (int day = 1; day <= 12; ++day) seed.event("t1", "s1", QStringLiteral("d%1").arg(day), seed.today(12, -day));
  Delivered<std::vector<TeamEvent>> recent(events.watchPastEvents("t1", "s1"));
  Delivered<std::vector<TeamEvent>> all(events.watchPastEvents("t1", "s1", 500));
  harness.settle();
  EXPECT_EQ(idsOf(recent.values.back()), (QStringList{"d1", "d2", "d3", "d4", "d5", "d6"}));
  ASSERT_EQ(all.values.back().size(), 12u);
  EXPECT_EQ(all.values.back().back().id, QStringLiteral("d12"));
}

TEST_F(EventRepositoryTest, ANewEventHasEveryKeyButTheIdAndAMissingEventIsNone) {
  Delivered<std::optional<TeamEvent>> watched(events.watchEvent("t1", "s1", "e1"));
  harness.settle();
  // A missing document still produces one delivery, holding no event, rather than silence.
  ASSERT_EQ(watched.values.size(), 1u);
  EXPECT_EQ(watched.values.back(), std::nullopt);

  const TeamEvent event{.type = EventType::game,
                        .title = "Rovers",
                        .startTime = seed.today(19, 2),
                        .createdBy = "u1",
                        .createdAt = seed.now()};
  harness.await(events.createEvent("t1", "s1", event));
  // Read by raw path and not through the repository, so the stored keys themselves are seen
  // instead of a converted record.
  const auto stored = harness.await(harness.trusted().collection("teams/t1/seasons/s1/events").get());
  ASSERT_EQ(stored.size(), 1u);
  const docdb::Map& data = stored.docs().front().data();
  // Five keys set above plus the eight nulls listed below make 13. The id lives in the document's
  // path alone.
  EXPECT_EQ(data.size(), 13u);
  EXPECT_EQ(data.count(QStringLiteral("id")), 0u);
  for (const char* key :
       {"endTime", "location", "notes", "homeAway", "jersey", "leagueGameId", "teamScore", "opponentScore"}) {
    EXPECT_TRUE(data.at(QString::fromLatin1(key)).isNull()) << key;
  }
  // The new event lies under a generated id, so the watch on "e1" has nothing further to deliver.
  EXPECT_EQ(watched.values.size(), 1u);
}

// The clock moves three minutes between the answers, so they differ in time as well as in status,
// and the one-element list at the end shows that both went to the same document. No event "e1" is
// seeded: an answer can be stored without one.
TEST_F(EventRepositoryTest, ASecondAnswerReplacesTheFirstWhole) {
  const Rsvp first{.uid = "u1", .status = RsvpStatus::going, .respondedAt = seed.now()};
  harness.await(events.writeRsvp("t1", "s1", "e1", first));
  harness.advance(std::chrono::minutes(3));
  const Rsvp second{.uid = "u1", .status = RsvpStatus::maybe, .respondedAt = seed.now()};
  harness.await(events.writeRsvp("t1", "s1", "e1", second));
  EXPECT_EQ(harness.await(events.readRsvp("t1", "s1", "e1", "u1")), second);
  EXPECT_EQ(harness.await(events.readRsvp("t1", "s1", "e1", "u2")), std::nullopt);
  Delivered<std::vector<Rsvp>> rsvps(events.watchRsvps("t1", "s1", "e1"));
  harness.settle();
  EXPECT_EQ(rsvps.values.back(), std::vector<Rsvp>{second});
}

// Counting comes first with no RSVPs at all, where the result must equal the zero defaults. The
// array then holds five going, two maybe and one notGoing, interleaved, and the uids u1 to u8 keep
// the answers in eight separate documents.
TEST_F(EventRepositoryTest, CountsAnswersByStatus) {
  EXPECT_EQ(harness.await(events.countRsvpsByStatus("t1", "s1", "e1")), RsvpStatusCounts{});
  const char* statuses[] = {"going", "going", "maybe", "going", "notGoing", "going", "maybe", "going"};
  int n = 0;
  for (const char* status : statuses) seed.rsvp("t1", "s1", "e1", QStringLiteral("u%1").arg(++n), status);
  EXPECT_EQ(harness.await(events.countRsvpsByStatus("t1", "s1", "e1")), (RsvpStatusCounts{5, 2, 1}));
}

// A slash would add path segments, and the dot names could step out of the collection. The bad id
// is tried as event, season and team in turn. The two watches throw from the call itself, while
// the coroutine's error is collected by awaiting its task.
TEST_F(EventRepositoryTest, IdsThatWouldLeaveTheirSegmentAreRefused) {
  for (const QString bad : {"e/x", ".", ".."}) {
    EXPECT_EQ(codeOf([&] { (void)events.watchEvent("t1", "s1", bad); }), "invalid-argument") << bad.toStdString();
    EXPECT_EQ(codeOf([&] { (void)events.watchUpcomingEvents("t1", bad); }), "invalid-argument");
    EXPECT_EQ(codeOf([&] { harness.await(events.countRsvpsByStatus(bad, "s1", "e1")); }), "invalid-argument");
  }
  // The uid becomes a document id, so the check has to reach values inside the record and not just
  // the id arguments.
  const Rsvp sneaky{.uid = "../../u2", .status = RsvpStatus::going, .respondedAt = seed.now()};
  EXPECT_EQ(codeOf([&] { harness.await(events.writeRsvp("t1", "s1", "e1", sneaky)); }), "invalid-argument");
}

}  // namespace
}  // namespace qv::schedule
