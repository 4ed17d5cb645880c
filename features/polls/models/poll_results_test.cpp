// Poll records as stored, the tally and the texts the poll views show.
#include <gtest/gtest.h>

#include "core/records/record.h"
#include "core/records/timestamp_converter.h"
#include "features/polls/models/poll_results.h"
#include "features/polls/models/poll_texts.h"
#include "platform/docdb/value.h"

namespace qv::polls {
namespace {

namespace docdb = platform::docdb;

// A fixed instant, so no expectation depends on the real clock.
const core::DateTime kNow = core::DateTime::fromMicrosecondsSinceEpoch(1'800'000'000'000'000);

// A stored poll with just the fields that have no fallback under test. Status, flags and tallies
// are left out so that a test can check what their absence gives; an entry in `extra` is added or
// replaces the one here.
docdb::Map storedPoll(docdb::Map extra = {}) {
  docdb::Map data{{"question", "Postgame spot?"},
                  {"options", docdb::Array{"Friday", "Sunday"}},
                  {"createdBy", "u1"},
                  {"createdAt", *core::timestampToJson(kNow)}};
  for (auto& [key, value] : extra) data.insert_or_assign(key, value);
  return data;
}

// A single-choice, open poll without a deadline, since those fields keep their defaults. Without
// votes, its voter count is therefore the sum of the tallies.
Poll pollOf(QList<QString> options, QList<qint64> counts) {
  return Poll{.id = "p1", .question = "Q", .options = std::move(options), .voteCounts = std::move(counts)};
}

TEST(PollRecordsTest, StoredPollsAndVotesReadByTheirRules) {
  EXPECT_EQ(core::fromData<Poll>(storedPoll()).status, PollStatus::open) << "absent";
  EXPECT_EQ(core::fromData<Poll>(storedPoll({{"status", nullptr}})).status, PollStatus::open) << "null";
  // Only an absent or null status falls back to open; an unknown name has to fail instead of
  // passing for an open poll.
  EXPECT_THROW(core::fromData<Poll>(storedPoll({{"status", "archived"}})), std::exception);
  // The first tally is stored as a double and must still read as the integer 2.
  const Poll poll = core::fromData<Poll>(storedPoll({{"voteCounts", docdb::Array{2.0, qint64(1)}}}), "p1");
  EXPECT_EQ(poll.voteCounts, (QList<qint64>{2, 1}));
  EXPECT_EQ(poll.id, "p1");
  EXPECT_FALSE(poll.anonymous || poll.allowMultiple);
  EXPECT_TRUE(core::fromData<Poll>(storedPoll()).voteCounts.isEmpty());
  // A poll's id is the document's key, so writing the record must not store it as a field too.
  EXPECT_FALSE(core::toData(poll).contains("id"));

  // An older vote: it has a single index and no list. The key passed in, "doc", differs from the
  // uid field to show which of them wins.
  const Vote vote = core::fromData<Vote>(
      {{"uid", "u2"}, {"optionIndex", qint64(1)}, {"votedAt", *core::timestampToJson(kNow)}}, "doc");
  EXPECT_EQ(vote.uid, "u2") << "the uid is the document's own field";
  EXPECT_EQ(chosenOptionIndexes(vote), (std::set<qint64>{1}));
  // The older index 1 is still set here, yet a list with entries replaces it and is not merged
  // with it.
  EXPECT_EQ(chosenOptionIndexes(vote.with(&Vote::optionIndexes, QList<qint64>{0, 2})), (std::set<qint64>{0, 2}));
  EXPECT_TRUE(chosenOptionIndexes(Vote{.uid = "u3"}).empty());
  EXPECT_EQ(core::toData(vote).at("uid"), docdb::Value("u2"));
}

// Runs each tally through both the leader flags and the result line, so the two can't drift apart.
TEST(PollResultsTest, LeaderTieAndEmptyTallies) {
  struct Case {
    QList<qint64> counts;
    std::vector<bool> leaders;
    QString line;
  };
  const QList<QString> three{"Friday", "Sunday", "Monday"};
  // The last two rows have tallies that don't fit the three options: {2} is filled up with zeros,
  // and the 9 in {0, 4, 1, 9} belongs to no option, so Sunday wins with 4.
  const std::vector<Case> cases{
      {{3, 1, 3}, {false, false, false}, "Tie: Friday, Monday · 3 votes each"},
      {{1, 0, 0}, {true, false, false}, "Won: Friday · 1 vote"},
      {{1, 1, 0}, {false, false, false}, "Tie: Friday, Sunday · 1 vote each"},
      {{0, 0, 0}, {false, false, false}, "No votes"},
      {{2}, {true, false, false}, "Won: Friday · 2 votes"},
      {{0, 4, 1, 9}, {false, true, false}, "Won: Sunday · 4 votes"},
  };
  for (const Case& c : cases) {
    const PollResults results = computePollResults(pollOf(three, c.counts), {});
    ASSERT_EQ(results.options.size(), 3u);
    for (size_t j = 0; j < 3; ++j) EXPECT_EQ(results.options[j].leader, c.leaders[j]) << c.line.toStdString() << j;
    EXPECT_EQ(pollResultLine(results), c.line);
  }
  // With a total of 0 the fraction must be 0 and not the result of dividing by zero.
  const PollResults none = computePollResults(pollOf({"A", "B"}, {0, 0}), {});
  EXPECT_EQ(none.options[0].fraction, 0.0);
  EXPECT_EQ(none.total, 0);
}

TEST(PollResultsTest, VotersAndTheirCount) {
  VotesByUid votes;
  votes.insertOrAssign("u1", Vote{.uid = "u1", .optionIndexes = {0, 1}});
  // The poll below has options 0 to 2, so this vote names nobody under an option but still adds a
  // voter.
  votes.insertOrAssign("u2", Vote{.uid = "u2", .optionIndexes = {7}});
  // The tallies add up to 5 while two votes are read, which tells the two sources apart.
  const PollResults results = computePollResults(pollOf({"A", "B", "C"}, {2, 1, 2}), votes);
  EXPECT_EQ(results.voterCount, 2) << "the votes read, not the tallies";
  EXPECT_EQ(results.options[0].voterUids, QList<QString>{"u1"});
  EXPECT_EQ(results.options[1].voterUids, QList<QString>{"u1"});
  EXPECT_TRUE(results.options[2].voterUids.isEmpty()) << "index 7 shows nowhere";
  EXPECT_EQ(computePollResults(pollOf({"A", "B"}, {2, 1}), {}).voterCount, 3) << "no votes read: the tallies";
}

TEST(PollTextsTest, ClosingLabelsCountDownInWholeUnits) {
  const auto closingIn = [](qint64 minutes) {
    // No tallies are needed, as the label depends on the deadline and the status alone.
    Poll poll = pollOf({"A", "B"}, {});
    poll.closesAt = kNow.addSeconds(minutes * 60);
    return pollClosingLabel(poll, kNow);
  };
  // Units are cut off, not rounded: one minute short of 48 hours is still 1 day, and 119 minutes
  // below are 1 hour.
  EXPECT_EQ(closingIn(47 * 60 + 59), "CLOSES IN 1 DAY");
  EXPECT_EQ(closingIn(72 * 60), "CLOSES IN 3 DAYS");
  EXPECT_EQ(closingIn(119), "CLOSES IN 1 HOUR");
  EXPECT_EQ(closingIn(180), "CLOSES IN 3 HOURS");
  EXPECT_EQ(closingIn(59), "CLOSES SOON");
  EXPECT_EQ(closingIn(0), std::nullopt) << "at the deadline the poll is closed";
  EXPECT_EQ(pollClosingLabel(pollOf({"A"}, {}), kNow), std::nullopt) << "no deadline";

  Poll expired = pollOf({"A", "B"}, {});
  expired.closesAt = kNow.addSeconds(-1);
  EXPECT_FALSE(expired.isOpen(kNow)) << "past its deadline while stored open";
  EXPECT_TRUE(pollOf({"A"}, {}).isOpen(kNow));
  // A stored closed status ends the poll even though it has no deadline.
  EXPECT_FALSE(pollOf({"A"}, {}).with(&Poll::status, PollStatus::closed).isOpen(kNow));
}

TEST(PollTextsTest, SummaryPercentAndTurnout) {
  const PollResults three = computePollResults(pollOf({"A", "B", "C"}, {1, 2, 0}), {});
  // The set puts 0 before 2, so the texts follow the options' order and not the order written
  // here.
  EXPECT_EQ(chosenOptionsSummary(three, {2, 0}), "A, C");
  EXPECT_EQ(chosenOptionsSummary(three, {9}), "");
  const PollResults five = computePollResults(pollOf({"A", "B", "C", "D", "E"}, {}), {});
  // Four options are chosen: two are named and the other two become "+2".
  EXPECT_EQ(chosenOptionsSummary(five, {0, 1, 2, 3}), "A, B +2");
  // The total is 3, so the shares are 1/3 and 2/3, which round to 33 and 67.
  EXPECT_EQ(optionPercent(three.options[0]), 33);
  EXPECT_EQ(optionPercent(three.options[1]), 67);

  std::vector<PollWithResults> entries;
  // Sorted, these are 1, 3, 5, 8; the element at 4 / 2 = 2 is 5, the upper of the two middle ones.
  for (qint64 voters : {5, 1, 3, 8}) entries.push_back({.results = {.voterCount = voters}});
  EXPECT_EQ(pollTurnoutLine(entries, 12), "Typically 5 of 12 vote.");
  EXPECT_EQ(pollTurnoutLine(entries, 0), "No polls yet.");
  EXPECT_EQ(pollTurnoutLine({}, 12), "No polls yet.");
}

TEST(PollTextsTest, NonVotersAndVotersByOption) {
  VotesByUid votes;
  votes.insertOrAssign("u1", Vote{.uid = "u1", .optionIndexes = {1}});
  PollWithResults entry{.poll = pollOf({"A", "B"}, {0, 1})};
  entry.results = computePollResults(entry.poll, votes);
  teams::UidMap<QString> names;
  names.insertOrAssign("u1", "Ada");
  names.insertOrAssign("u2", "Bob");
  const std::vector<teams::TeamMember> players{{.uid = "u1"}, {.uid = "u2"}, {.uid = "u3"}};
  // u1 voted for B and drops out; u3 has no entry in `names` and gets the fallback text.
  EXPECT_EQ(nonVoterNames(entry, players, names), (QStringList{"Bob", "Unnamed player"}));
  teams::UidMap<std::optional<int>> jerseys;
  jerseys.insertOrAssign("u1", 9);
  const auto voters = votersByOption(entry, names, jerseys);
  // at() would throw for a missing key, so this also shows that an option without voters has its
  // own empty list.
  EXPECT_TRUE(voters.at(0).empty());
  EXPECT_EQ(voters.at(1), (std::vector<PollVoter>{{"u1", "Ada", 9}}));
  // The results still hold the voters' uids; the flag alone must keep the names back.
  entry.poll.anonymous = true;
  EXPECT_TRUE(nonVoterNames(entry, players, names).isEmpty());
}

}  // namespace
}  // namespace qv::polls
