// The polls' access rules against a hostile client: one case per rule.
#include <gtest/gtest.h>

#include "backend/polls/polls_fixture.h"
#include "platform/docdb/database.h"

namespace qv::polls::testing {
namespace {

// Each helper tries one write as whoever is signed in and returns the resulting code, so a test
// reads as a list of attempts and their answers.
class PollRulesTest : public PollsFixture {
 protected:
  // Uses a fresh id each time, so the write is judged as a create; `extra` replaces or adds fields
  // on the creator's valid poll.
  QString createCode(const char* creator, docdb::Map extra = {}) {
    return writeCode("teams/t1/polls/" + docdb::generateDocumentId(), pollData(creator, std::move(extra)));
  }
  QString closeCode(const QString& pollId) {
    return updateCode("teams/t1/polls/" + pollId, {{docdb::FieldPath(QStringLiteral("status")), "closed"}});
  }
  // `voter` only picks the path. The uid inside `vote` is given separately, which lets a test make
  // the two disagree.
  QString voteCode(const char* voter, const QString& pollId, docdb::Map vote) {
    return writeCode("teams/t1/polls/" + pollId + "/votes/" + uid(voter), std::move(vote));
  }
};

TEST_F(PollRulesTest, APollIsTheTeamsToReadAndCreatedOpenWithAZeroTallyAsItsCreator) {
  seedPoll("p1", "ada");
  harness.signIn("eve");
  EXPECT_EQ(readCode("teams/t1/polls/p1"), "permission-denied");
  EXPECT_EQ(createCode("eve"), "permission-denied") << "not a member";
  harness.signIn("bob");
  EXPECT_EQ(readCode("teams/t1/polls/p1"), "ok");
  EXPECT_EQ(createCode("bob"), "ok");
  // Each case bends the poll that createCode("bob") has just had accepted, so the named flaw is
  // what gets it refused. The one-option case shortens its tally to match, leaving the number of
  // options as the only fault.
  const std::vector<std::pair<const char*, docdb::Map>> hostile{
      {"as someone else", pollData("ada")},
      {"with votes", pollData("bob", {{"voteCounts", docdb::Array{qint64(5), qint64(0)}}})},
      {"a tally of the wrong length", pollData("bob", {{"voteCounts", docdb::Array{qint64(0)}}})},
      {"already closed", pollData("bob", {{"status", "closed"}})},
      {"one option", pollData("bob", {{"options", docdb::Array{"Friday"}}, {"voteCounts", docdb::Array{qint64(0)}}})},
      {"a blank question", pollData("bob", {{"question", "  "}})},
      {"a question past 80 characters", pollData("bob", {{"question", QString(81, 'q')}})},
      {"dated a year ahead, to stay on top", pollData("bob", {{"createdAt", stamp(seed.now().addDays(365))}})},
      {"dated a month back", pollData("bob", {{"createdAt", stamp(seed.now().addDays(-30))}})},
  };
  // A new id per case keeps each write a create and not an update of an earlier one.
  for (const auto& [what, data] : hostile)
    EXPECT_EQ(writeCode("teams/t1/polls/" + docdb::generateDocumentId(), data), "permission-denied") << what;
}

// Walks mayClosePoll from both ends: first who may close a poll, then which changes are refused
// even to someone who may.
TEST_F(PollRulesTest, OnlyAManagerOrTheCreatorClosesAnOpenPollAndNothingElseChanges) {
  struct Case {
    const char* who;
    const char* creator;
    const char* expected;
  };
  // admin and coach manage; bob is a player who created p_bob.
  const std::vector<Case> matrix{{"ada", "bob", "ok"},
                                 {"cy", "bob", "ok"},
                                 {"bob", "bob", "ok"},
                                 {"pat", "bob", "permission-denied"},
                                 {"eve", "bob", "permission-denied"}};
  // Closing is final, so every row gets a poll of its own, named after the person trying: ada
  // tries "p_ada", which bob created. pat is a member but neither manager nor creator, and eve is
  // not on the team.
  for (const Case& c : matrix) {
    const QString pollId = QStringLiteral("p_") + c.who;
    seedPoll(pollId, c.creator);
    harness.signIn(c.who);
    EXPECT_EQ(closeCode(pollId), c.expected) << c.who;
  }
  seedPoll("left", "bob");
  // Removes bob's membership but leaves createdBy naming him, which shows that having created the
  // poll is not enough.
  harness.await(harness.trusted().doc("teams/t1/members/" + uid("bob")).deleteDocument());
  harness.signIn("bob");
  EXPECT_EQ(closeCode("left"), "permission-denied") << "its creator left the team";
  seedPoll("closed", "bob", {{"status", "closed"}});
  harness.signIn("ada");
  EXPECT_EQ(updateCode("teams/t1/polls/closed", {{docdb::FieldPath(QStringLiteral("status")), "open"}}),
            "permission-denied")
      << "a closed poll stays closed";
  // ada is both manager and creator of this poll, so neither role can be the reason for the two
  // refusals that follow.
  seedPoll("p2", "ada");
  EXPECT_EQ(updateCode("teams/t1/polls/p2",
                       {{docdb::FieldPath(QStringLiteral("voteCounts")), docdb::Array{qint64(9), qint64(0)}}}),
            "permission-denied")
      << "the tally is the backend's, even for a manager";
  // Closing alone would be allowed here; the changed question is the extra key that makes the rule
  // refuse the whole update.
  EXPECT_EQ(updateCode("teams/t1/polls/p2", {{docdb::FieldPath(QStringLiteral("status")), "closed"},
                                             {docdb::FieldPath(QStringLiteral("question")), "Changed?"}}),
            "permission-denied");
}

TEST_F(PollRulesTest, AVoteIsTheCallersOwnOnAnOpenPollForOptionsItHas) {
  seedPoll("p1", "ada");
  seedPoll("multi", "ada", {{"allowMultiple", true}});
  seedPoll("closed", "ada", {{"status", "closed"}});
  // "due" and "past" differ only in which side of the present their deadline lies, so the clock
  // decides between them and not the stored status.
  seedPoll("due", "ada", {{"closesAt", stamp(seed.now().addSeconds(60))}});
  seedPoll("past", "ada", {{"closesAt", stamp(seed.now().addSeconds(-1))}});
  harness.signIn("eve");
  EXPECT_EQ(voteCode("eve", "p1", voteData("eve", {qint64(0)})), "permission-denied") << "not a member";
  harness.signIn("bob");
  EXPECT_EQ(voteCode("bob", "p1", voteData("bob", {qint64(0)})), "ok");
  // The second write to the same path is an update, which passes the same rule as the first vote
  // did.
  EXPECT_EQ(voteCode("bob", "p1", voteData("bob", {qint64(1)})), "ok") << "a changed vote";
  // The choices are deliberately out of order: the rule collects them in a sorted set, so their
  // order doesn't matter.
  EXPECT_EQ(voteCode("bob", "multi", voteData("bob", {qint64(1), qint64(0)})), "ok");
  // bob is still signed in, so the path is what's wrong here; in the next case the path is his and
  // the uid in the data is not.
  EXPECT_EQ(voteCode("pat", "p1", voteData("pat", {qint64(0)})), "permission-denied") << "under another's uid";
  EXPECT_EQ(voteCode("bob", "p1", voteData("pat", {qint64(0)})), "permission-denied") << "naming another voter";
  EXPECT_EQ(voteCode("bob", "closed", voteData("bob", {qint64(0)})), "permission-denied") << "a closed poll";
  EXPECT_EQ(voteCode("bob", "due", voteData("bob", {qint64(0)})), "ok") << "before its deadline";
  EXPECT_EQ(voteCode("bob", "past", voteData("bob", {qint64(0)})), "permission-denied") << "past its deadline";
  // Without a poll to read there are no options or deadline to check against, so the vote is
  // refused.
  EXPECT_EQ(voteCode("bob", "gone", voteData("bob", {qint64(0)})), "permission-denied") << "no such poll";
  EXPECT_EQ(voteCode("bob", "p1", voteData("bob", {qint64(0), qint64(1)})), "permission-denied") << "two on one";
  // p1 has two options, so the valid indexes are 0 and 1, and 2 fails the upper bound (2 < 2 is
  // false).
  EXPECT_EQ(voteCode("bob", "p1", voteData("bob", {qint64(2)})), "permission-denied") << "no third option";
  // The set holds one entry and the list two; that difference in size is how a repeated choice is
  // caught.
  EXPECT_EQ(voteCode("bob", "multi", voteData("bob", {qint64(1), qint64(1)})), "permission-denied") << "twice";
  // An empty choice must be refused before the rule looks at the lowest and highest index, which
  // an empty set doesn't have.
  EXPECT_EQ(voteCode("bob", "p1", voteData("bob", {})), "permission-denied") << "nothing chosen";
}

TEST_F(PollRulesTest, TheVotesOfAnAnonymousPollAreEachTheirVotersAlone) {
  seedPoll("open", "ada");
  seedPoll("secret", "ada", {{"anonymous", true}});
  // Both polls get the same two votes, so the anonymous flag is the only difference between what
  // pat can read in each.
  for (const char* poll : {"open", "secret"}) {
    seed.set(QStringLiteral("teams/t1/polls/%1/votes/%2").arg(poll, uid("bob")), voteData("bob", {qint64(0)}));
    seed.set(QStringLiteral("teams/t1/polls/%1/votes/%2").arg(poll, uid("pat")), voteData("pat", {qint64(1)}));
  }
  harness.signIn("pat");
  EXPECT_EQ(readCode("teams/t1/polls/open/votes/" + uid("bob")), "ok");
  EXPECT_EQ(readCode("teams/t1/polls/secret/votes/" + uid("bob")), "permission-denied");
  EXPECT_EQ(readCode("teams/t1/polls/secret/votes/" + uid("pat")), "ok");
  // Listing is filtered, not refused: two votes are stored, and pat gets back only the one under
  // pat's own uid.
  const auto listed = harness.await(harness.database().collection("teams/t1/polls/secret/votes").get());
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed.docs()[0].id(), uid("pat"));
  // Even the votes of an open poll stay within the team, so membership is tested before anonymity
  // matters.
  harness.signIn("eve");
  EXPECT_EQ(readCode("teams/t1/polls/open/votes/" + uid("bob")), "permission-denied");
}

}  // namespace
}  // namespace qv::polls::testing
