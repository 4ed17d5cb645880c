// The tally keeper on its own database: following again after a failure,
// votes taken back, and a vote recounting its own poll alone.
#include <gtest/gtest.h>

#include "backend/polls/vote_count_keeper.h"
#include "platform/async/task.h"
#include "platform/async/testing/fake_clock.h"
#include "platform/docdb/database.h"
#include "platform/testing/support/event_loop.h"

namespace qv::backend::polls {
namespace {

namespace docdb = platform::docdb;
using platform::async::waitFor;

class VoteCountKeeperTest : public ::testing::Test {
 protected:
  VoteCountKeeperTest() {
    docdb::DatabaseOptions options;
    options.clock = &clock;
    db = docdb::Database::open(options)->trusted();
    waitFor(db->doc("teams/t1/polls/p1")
                .set({{"question", "Where?"},
                      {"options", docdb::Array{"Here", "There"}},
                      {"voteCounts", docdb::Array{qint64(0), qint64(0)}},
                      {"createdBy", "ada"},
                      {"createdAt", docdb::Timestamp{1'700'000'000, 0}}}));
  }

  void vote(const QString& uid, qint64 option, const QString& poll = "teams/t1/polls/p1") {
    waitFor(db->doc(poll + "/votes/" + uid)
                .set({{"uid", uid},
                      {"optionIndexes", docdb::Array{option}},
                      {"optionIndex", nullptr},
                      {"votedAt", docdb::Timestamp{1'700'000'000, 0}}}));
    platform::testing::settle();
  }
  docdb::Value counts() { return waitFor(db->doc("teams/t1/polls/p1").get()).data().at("voteCounts"); }
  void wait() {
    // Longer than any pause between two attempts.
    clock.advance(FollowAgain::kLongestPause);
    platform::testing::settle();
  }

  platform::async::FakeClock clock;
  std::shared_ptr<docdb::Database> db;
};

TEST_F(VoteCountKeeperTest, FollowsAgainAfterItsListenerFails) {
  // Failing at the start: the votes cast meanwhile count once it follows again.
  db->faults().failNext("votes", 1, docdb::ErrorCode::Unavailable);
  VoteCountKeeper keeper(*db, clock);
  platform::testing::settle();
  vote("bob", 1);
  EXPECT_EQ(counts(), (docdb::Array{qint64(0), qint64(0)}));
  wait();
  EXPECT_EQ(counts(), (docdb::Array{qint64(0), qint64(1)}));

  // Failing while it follows.
  db->faults().failNext("votes", 1, docdb::ErrorCode::Unavailable);
  vote("pat", 0);
  wait();
  EXPECT_EQ(counts(), (docdb::Array{qint64(1), qint64(1)}));
  vote("cy", 0);
  EXPECT_EQ(counts(), (docdb::Array{qint64(2), qint64(1)})) << "following again, a vote counts at once";
}

TEST_F(VoteCountKeeperTest, AVoteTakenBackTakesItsCountBack) {
  VoteCountKeeper keeper(*db, clock);
  vote("bob", 1);
  vote("pat", 1);
  waitFor(db->doc("teams/t1/polls/p1/votes/bob").deleteDocument());
  platform::testing::settle();
  EXPECT_EQ(counts(), (docdb::Array{qint64(0), qint64(1)}));
}

// A vote is counted over its own poll's votes only: another poll whose
// tally is off (written past the keeper) is left as it stands.
TEST_F(VoteCountKeeperTest, AVoteRecountsItsOwnPollAlone) {
  waitFor(db->doc("teams/t1/polls/p2")
              .set({{"question", "When?"},
                    {"options", docdb::Array{"Now", "Later"}},
                    {"voteCounts", docdb::Array{qint64(0), qint64(0)}},
                    {"createdBy", "ada"},
                    {"createdAt", docdb::Timestamp{1'700'000'000, 0}}}));
  VoteCountKeeper keeper(*db, clock);
  platform::testing::settle();
  vote("bob", 0, "teams/t1/polls/p2");
  waitFor(db->doc("teams/t1/polls/p2").update({{"voteCounts", docdb::Array{qint64(7), qint64(7)}}}));
  platform::testing::settle();

  vote("ada", 1);
  const docdb::Map first = waitFor(db->doc("teams/t1/polls/p1").get()).data();
  EXPECT_EQ(first.at("voteCounts"), (docdb::Array{qint64(0), qint64(1)})) << "the creator's own vote counts";
  EXPECT_EQ(first.at("voterCount"), docdb::Value(qint64(1)));
  EXPECT_EQ(waitFor(db->doc("teams/t1/polls/p2").get()).data().at("voteCounts"), (docdb::Array{qint64(7), qint64(7)}))
      << "the other poll is not read again";
}

}  // namespace
}  // namespace qv::backend::polls
