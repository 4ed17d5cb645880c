// The backend's tally of the votes and the reminder callable.
#include <gtest/gtest.h>

#include <QVariantMap>

#include "backend/core/send_limits.h"
#include "backend/polls/polls_fixture.h"
#include "backend/polls/vote_count_keeper.h"
#include "core/backend/backend_app.h"
#include "platform/docdb/database.h"
#include "platform/functions/functions.h"
#include "platform/functions/functions_exception.h"

namespace qv::polls::testing {
namespace {

class PollsServerTest : public PollsFixture {
 protected:
  docdb::Value countsOf(const QString& pollId) { return seed.get("teams/t1/polls/" + pollId).data().at("voteCounts"); }
  // Calls as the account signed in last, for a poll of t1. A refusal leaves the await as an
  // exception, which the tests catch or hand to codeOf.
  QVariantMap remind(const QString& pollId) {
    const auto callable = core::BackendApp::defaultApp().functions().httpsCallable("sendPollReminder");
    return harness.await(callable.call({{"teamId", "t1"}, {"pollId", pollId}}));
  }
};

TEST_F(PollsServerTest, TheTallyFollowsTheVotesOnceAnOptionForEachChoice) {
  seedPoll("p1", "ada",
           {{"allowMultiple", true},
            {"options", docdb::Array{"A", "B", "C"}},
            {"voteCounts", docdb::Array{qint64(0), qint64(0), qint64(0)}}});
  // Each voter signs in before writing, so every vote is written by the person it belongs to.
  harness.signIn("bob");
  harness.await(
      harness.database().doc("teams/t1/polls/p1/votes/" + uid("bob")).set(voteData("bob", {qint64(2), qint64(0)})));
  harness.signIn("pat");
  harness.await(harness.database().doc("teams/t1/polls/p1/votes/" + uid("pat")).set(voteData("pat", {qint64(2)})));
  // Bob's picks 2 and 0 add one to C and one to A, pat's pick 2 adds another to C: 1, 0, 2.
  EXPECT_EQ(countsOf("p1"), (docdb::Array{qint64(1), qint64(0), qint64(2)}));
  EXPECT_EQ(seed.get("teams/t1/polls/p1").data().at("voterCount"), docdb::Value(qint64(2)))
      << "three picks, two people";

  // The same document is written again, so pat's pick leaves C (2 to 1) and goes to B (0 to 1).
  harness.await(harness.database().doc("teams/t1/polls/p1/votes/" + uid("pat")).set(voteData("pat", {qint64(1)})));
  EXPECT_EQ(countsOf("p1"), (docdb::Array{qint64(1), qint64(1), qint64(1)})) << "a changed vote moves its count";

  // An older single-choice vote counts by its optionIndex.
  const Poll poll = core::fromData<Poll>(seed.get("teams/t1/polls/p1").data());
  // x has only the older field and counts for option 1; y's index 7 is outside the three options
  // and counts nowhere.
  EXPECT_EQ(
      backend::polls::countVotes(poll, {Vote{.uid = "x", .optionIndex = 1}, Vote{.uid = "y", .optionIndexes = {7}}}),
      (QList<qint64>{0, 1, 0}));
}

TEST_F(PollsServerTest, AManagerRemindsThePlayersWhoHaveNotVoted) {
  seedPoll("p1", "ada");
  seed.set("teams/t1/polls/p1/votes/" + uid("bob"), voteData("bob", {qint64(0)}));
  // The team needs a running season here: without one no roster is read, and cy would be reminded
  // as well.
  seed.set("teams/t1",
           {{"name", "Otters"}, {"createdBy", "founder"}, {"createdAt", stamp(seed.now())}, {"currentSeasonId", "s1"}});
  seed.rosterEntry("t1", "s1", uid("cy"), {{"managerOnly", true}});
  harness.signIn("ada");
  // Four members less bob and cy leave two; the caller is not left out of her own reminder.
  EXPECT_EQ(remind("p1").value("remindedCount").toInt(), 2) << "ada and pat; bob voted and cy only manages";

  harness.signIn("bob");
  // Bob is a member but only a player, so the manager check refuses him before the poll is looked
  // at.
  EXPECT_EQ(platform::testing::codeOf([&] { remind("p1"); }), "permission-denied");
  harness.signIn("ada");
  EXPECT_EQ(platform::testing::codeOf([&] { remind("gone"); }), "not-found");
  seedPoll("closed", "ada", {{"status", "closed"}});
  // A closed poll is answered with a count of zero, not with an error.
  EXPECT_EQ(remind("closed").value("remindedCount").toInt(), 0);
}

TEST_F(PollsServerTest, AReminderAboutOnePollGoesAFewTimesAnHour) {
  seedPoll("p1", "ada");
  seed.set("teams/t1",
           {{"name", "Otters"}, {"createdBy", "founder"}, {"createdAt", stamp(seed.now())}, {"currentSeasonId", "s1"}});
  harness.signIn("ada");
  // Uses up the hour's allowance. Nobody votes in between, so each round still has members to
  // remind.
  for (int i = 0; i < backend::send_limits::kRemindersPerTargetPerHour; ++i)
    EXPECT_GT(remind("p1").value("remindedCount").toInt(), 0) << i;
  // Caught by hand because the message is checked as well as the code; ADD_FAILURE keeps the test
  // from passing when nothing is thrown.
  try {
    remind("p1");
    ADD_FAILURE() << "not refused";
  } catch (const platform::functions::FunctionsException& refused) {
    EXPECT_EQ(refused.code(), "resource-exhausted");
    EXPECT_EQ(refused.message(), "That reminder went out recently. Try again later.");
  }
  // One minute past the hour, so the earlier reminders no longer count against the limit.
  harness.advance(std::chrono::minutes(61));
  EXPECT_GT(remind("p1").value("remindedCount").toInt(), 0);
}

}  // namespace
}  // namespace qv::polls::testing
