// The polls' providers and controllers against the in-memory backend.
#include <gtest/gtest.h>

#include <chrono>

#include "backend/polls/polls_fixture.h"
#include "features/polls/state/poll_controllers.h"
#include "features/polls/state/poll_providers.h"
#include "platform/async/testing/fake_clock.h"
#include "platform/docdb/database.h"
#include "platform/testing/harness/provider_reads.h"

namespace qv::polls::testing {
namespace {

using namespace std::chrono_literals;
using platform::testing::keepListened;
using platform::testing::settledData;

// Drives the real providers and controllers in the harness's container. Tests that look at a
// controller's state keep it listened for their whole length and compare it with what was stored.
class PollStateTest : public PollsFixture {
 protected:
  // Reads the notifier rather than its state, so that a test can call the controller's methods.
  template <class P>
  auto controller(const P& provider) {
    return harness.container().read(provider.notifier());
  }
  // Keeps the logged order and leaves out other levels, so the number of messages equals the
  // number of failed reads reported.
  QStringList warnings() const {
    QStringList messages;
    for (const core::LogEntry& entry : log.values) {
      if (entry.level == core::LogLevel::warning) messages << entry.message;
    }
    return messages;
  }
};

// Walks through the whole retry schedule on the fake clock: failures at 0, 2, 4 and 6 seconds, the
// end at 8.
TEST_F(PollStateTest, AFailingVotesReadGivesFourEmptyMapsTwoSecondsApartThenEnds) {
  seedPoll("p1", "ada");
  // With a vote in place, an empty map can come only from the refused read and not from a poll
  // nobody voted in.
  seed.set("teams/t1/polls/p1/votes/" + uid("bob"), voteData("bob", {qint64(0)}));
  harness.signIn("eve");  // not on the team: every read is refused
  std::vector<VotesByUid> maps;
  bool ended = false;
  bool failed = false;
  const auto stream =
      votesByUidStream(PollRepository(harness.database()), harness.clock(), core::AppLogger::instance(), "t1", "p1");
  const platform::async::Subscription listening =
      stream.listen([&](const VotesByUid& map) { maps.push_back(map); }, [&](std::exception_ptr) { failed = true; },
                    [&] { ended = true; });
  // The first read fails without the clock moving, so one map is there before the loop starts.
  harness.settle();
  for (size_t attempt = 1; attempt <= 4; ++attempt) {
    // In round n the clock stands at 2 × (n - 1) seconds and n maps have come. It has to be an
    // ASSERT, because back() on an empty vector is undefined.
    ASSERT_EQ(maps.size(), attempt);
    EXPECT_TRUE(maps.back().empty());
    // 1999 ms and then 1 ms make exactly 2 seconds, which pins the delay from both sides.
    harness.advance(1999ms);
    EXPECT_EQ(maps.size(), attempt) << "no attempt before 2 seconds";
    EXPECT_FALSE(ended);
    harness.advance(1ms);
  }
  // The last step of the fourth round closes the stream and adds no fifth map.
  EXPECT_EQ(maps.size(), 4u);
  EXPECT_TRUE(ended);
  EXPECT_FALSE(failed) << "the failures never reach the listener";
  EXPECT_EQ(warnings().size(), 4);
  EXPECT_TRUE(warnings().value(0).startsWith("Could not read the votes of poll p1"))
      << warnings().value(0).toStdString();
}

TEST_F(PollStateTest, ANewPollIsStoredOpenWithAZeroPerOptionAndNoId) {
  harness.signIn("bob");
  const auto creating = keepListened(harness.container(), createPollProvider);
  harness.await(controller(createPollProvider)
                    ->createPoll("t1", "Postgame spot?", {"Tap room", "Diner", "Park"}, false, false, std::nullopt));
  ASSERT_TRUE(creating.read().hasValue());
  // The controller starts out with false, so true tells a finished write from one that never
  // began.
  EXPECT_TRUE(*creating.read().value());
  const auto stored = harness.await(harness.trusted().collection("teams/t1/polls").get());
  ASSERT_EQ(stored.size(), 1u);
  const docdb::Map data = stored.docs()[0].data();
  // Three options give three zeros, one count for each option index.
  EXPECT_EQ(data.at("voteCounts"), (docdb::Array{qint64(0), qint64(0), qint64(0)}));
  EXPECT_EQ(data.at("status"), docdb::Value("open"));
  EXPECT_EQ(data.at("createdBy"), docdb::Value(uid("bob")));
  EXPECT_EQ(data.at("closesAt"), docdb::Value(nullptr));
  // The id is not repeated as a field inside the document.
  EXPECT_FALSE(data.contains("id"));

  harness.signOut();
  // The count staying at 1 shows that the call without a member wrote nothing.
  harness.await(controller(createPollProvider)->createPoll("t1", "Q", {"A", "B"}, false, false, std::nullopt));
  EXPECT_EQ(harness.await(harness.trusted().collection("teams/t1/polls").get()).size(), 1u) << "nobody signed in";
}

TEST_F(PollStateTest, AVoteIsStoredInPickingOrderAndReplacesTheOldOneWhole) {
  seedPoll("p1", "ada",
           {{"allowMultiple", true},
            {"options", docdb::Array{"A", "B", "C"}},
            {"voteCounts", docdb::Array{qint64(0), qint64(0), qint64(0)}}});
  // The old vote has the single optionIndex form and names option 1, which is not picked again, so
  // any leftover of it would show below.
  seed.set("teams/t1/polls/p1/votes/" + uid("bob"),
           {{"uid", uid("bob")}, {"optionIndex", qint64(1)}, {"votedAt", stamp(seed.now())}});
  harness.signIn("bob");
  const auto actions = keepListened(harness.container(), pollActionsProvider);
  // The picks are deliberately not ascending: a sorted list would be stored as 0, 2 and fail the
  // comparison.
  EXPECT_TRUE(harness.await(controller(pollActionsProvider)->castVote({2, 0}, "p1", "t1")));
  const docdb::Map vote = seed.get("teams/t1/polls/p1/votes/" + uid("bob")).data();
  EXPECT_EQ(vote.at("optionIndexes"), (docdb::Array{qint64(2), qint64(0)}));
  EXPECT_EQ(vote.at("optionIndex"), docdb::Value(nullptr)) << "the older single index is gone";
  EXPECT_EQ(vote.at("uid"), docdb::Value(uid("bob")));

  // A refused write shows up twice, as false to the caller and as an error in the state. Without a
  // signed-in member the answer is false as well.
  EXPECT_FALSE(harness.await(controller(pollActionsProvider)->castVote({0}, "gone", "t1"))) << "refused";
  EXPECT_TRUE(actions.read().hasError());
  harness.signOut();
  EXPECT_FALSE(harness.await(controller(pollActionsProvider)->castVote({0}, "p1", "t1")));
}

TEST_F(PollStateTest, PollsWithResultsCarryTheTallyTheOwnChoiceAndTheCreator) {
  // Dated 60 seconds back, so it has to come second although it is seeded first.
  seedPoll("old", "pat",
           {{"createdAt", stamp(seed.now().addSeconds(-60))}, {"voteCounts", docdb::Array{qint64(1), qint64(0)}}});
  // The creator is on no member list, and the seeded counts 2 and 1 do not fit the single vote
  // written below, so the later voterCount of 1 proves a recount.
  seedPoll("secret", "gone", {{"anonymous", true}, {"voteCounts", docdb::Array{qint64(2), qint64(1)}}});
  seed.set("teams/t1/polls/old/votes/" + uid("ada"), voteData("ada", {qint64(0)}));
  seed.set("teams/t1/polls/secret/votes/" + uid("ada"), voteData("ada", {qint64(1)}));
  harness.signIn("ada");
  const std::vector<PollWithResults> entries = settledData(harness, pollsWithResultsProvider("t1"));
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].poll.id, "secret") << "newest first";
  EXPECT_EQ(entries[0].chosen, (std::set<qint64>{1})) << "an anonymous poll reads the member's own vote alone";
  EXPECT_EQ(entries[0].results.voterCount, 1) << "the tally, which the backend recounted from the one vote";
  EXPECT_EQ(entries[0].creatorName, std::nullopt) << "its creator left";
  EXPECT_EQ(entries[1].chosen, (std::set<qint64>{0}));
  // Voter uids appear here because this poll is not anonymous and its votes were read.
  EXPECT_EQ(entries[1].results.options[0].voterUids, QList<QString>{uid("ada")});
  // This creator is on the team but has no display name, in contrast to the one above who is not
  // on it at all.
  EXPECT_EQ(entries[1].creatorName, "Unnamed player");
  // The names include the key values in order, which tells the members of a family apart.
  EXPECT_EQ(pollsWithResultsProvider("t1").toString(), "pollsWithResultsProvider(t1)");
  EXPECT_EQ(myVoteProvider("t1", "p1", "u1").toString(), "myVoteProvider(t1, p1, u1)");
}

// Ada closes and reminds on polls that Bob created, so neither right depends on being the creator.
TEST_F(PollStateTest, ClosingAndRemindingGoThroughTheirControllers) {
  seedPoll("p1", "bob");
  harness.signIn("ada");
  const auto actions = keepListened(harness.container(), pollActionsProvider);
  harness.await(controller(pollActionsProvider)->closePoll("p1", "t1"));
  EXPECT_EQ(seed.get("teams/t1/polls/p1").data().at("status"), docdb::Value("closed"));

  seedPoll("p2", "bob");
  const auto reminding = keepListened(harness.container(), pollReminderProvider);
  harness.await(controller(pollReminderProvider)->remind("p2", "t1"));
  ASSERT_TRUE(reminding.read().hasValue());
  EXPECT_EQ(*reminding.read().value(), 4);
  // Bob created this poll and is still refused. The error also takes the place of the earlier
  // count of 4.
  harness.signIn("bob");
  harness.await(controller(pollReminderProvider)->remind("p2", "t1"));
  EXPECT_TRUE(reminding.read().hasError()) << "a player may not remind";

  // Covers the three wordings: zero, the singular and the plural.
  EXPECT_EQ(pollReminderMessage(0), "Everyone has already voted.");
  EXPECT_EQ(pollReminderMessage(1), "Reminded 1 player.");
  EXPECT_EQ(pollReminderMessage(5), "Reminded 5 players.");
}

}  // namespace
}  // namespace qv::polls::testing
