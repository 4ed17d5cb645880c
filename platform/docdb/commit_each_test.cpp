/*
 * Checks how Engine::commitEach treats a group of commits: each is judged against the state the
 * earlier ones left and gets its own outcome, while listeners see only the end result. The fixture
 * opens an in-memory database, installs the rules and keeps a trusted session for preparing and
 * reading data. Commits are built by hand, so each names its own caller instead of taking a
 * session's.
 */
#include "platform/docdb/docdb_fixture.h"
#include "platform/docdb/engine.h"
#include "platform/docdb/error.h"

namespace qv::platform::docdb {
namespace {

using testing::Recorder;
using testing::settle;
using testing::waitFor;

// Commits written together: members (teams/t1/members/{uid}) post only
// messages under their own uid; a counter is open to everyone signed in.
class CommitEachTest : public ::testing::Test {
 protected:
  void SetUp() override {
    db = Database::open(DatabaseOptions{});
    Rules& rules = db->rules();
    // Looks the membership up when the rule runs, so a member document written earlier in the same
    // group already counts.
    const auto member = [](const AccessRequest& r) {
      return r.uid && r.document("teams/t1/members/" + *r.uid).has_value();
    };
    rules.allow("teams/t1/members/{uid}", {Access::Create},
                [](const AccessRequest& r) { return r.uid && *r.uid == r.params.value("uid"); });
    // member(r) has to come first: it is false without a uid, which keeps *r.uid from being read
    // when signed out.
    rules.allow("teams/t1/messages/{id}", {Access::Create},
                [member](const AccessRequest& r) { return member(r) && r.incoming->at("senderUid") == Value(*r.uid); });
    rules.allow("counters/{id}", {Access::Get, Access::Create, Access::Update},
                [](const AccessRequest& r) { return r.uid.has_value(); });
    admin = db->trusted();
  }

  // Leaves reads empty, so the commit depends on no earlier read; tests that need a staleness
  // check add the records themselves.
  static PendingCommit set(const QString& uid, const QString& path, Map data) {
    PendingCommit commit;
    commit.caller = Caller{false, uid};
    commit.ops.push_back(makeSetOp(path, std::move(data), SetOptions{}));
    return commit;
  }

  // A null outcome means success. Only DocDbError becomes a code; an exception of another type
  // leaves this function and fails the test.
  static QString codeOf(const std::exception_ptr& outcome) {
    if (!outcome) return QStringLiteral("ok");
    try {
      std::rethrow_exception(outcome);
    } catch (const DocDbError& error) {
      return error.codeName();
    }
  }

  QStringList codesOf(std::vector<PendingCommit> commits) {
    QStringList codes;
    for (const std::exception_ptr& outcome : db->engine().commitEach(std::move(commits))) codes.append(codeOf(outcome));
    return codes;
  }

  // Reads through the trusted session, since the rules above grant no Get on members or messages.
  bool exists(const QString& path) { return waitFor(admin->doc(path).get()).exists(); }

  std::shared_ptr<Database> db;
  std::shared_ptr<Database> admin;
};

// The same kind of write by u2 is refused first and accepted third, because the second commit
// creates the membership between them. The two refusals at the end show that membership does not
// cover another sender's uid, and that u2's membership does not help u3.
TEST_F(CommitEachTest, EachCommitIsCheckedAfterTheOnesBeforeItAndFailsAlone) {
  std::vector<PendingCommit> commits;
  commits.push_back(set("u2", "teams/t1/messages/early", {{"senderUid", "u2"}}));  // not a member yet
  commits.push_back(set("u2", "teams/t1/members/u2", {}));
  commits.push_back(set("u2", "teams/t1/messages/m1", {{"senderUid", "u2"}}));      // a member now
  commits.push_back(set("u2", "teams/t1/messages/forged", {{"senderUid", "u1"}}));  // someone else's name
  commits.push_back(set("u3", "teams/t1/messages/m2", {{"senderUid", "u3"}}));      // another caller, no member
  EXPECT_EQ(codesOf(std::move(commits)),
            (QStringList{"permission-denied", "ok", "ok", "permission-denied", "permission-denied"}));
  EXPECT_TRUE(exists("teams/t1/members/u2"));
  EXPECT_TRUE(exists("teams/t1/messages/m1"));
  for (const char* refused : {"teams/t1/messages/early", "teams/t1/messages/forged", "teams/t1/messages/m2"})
    EXPECT_FALSE(exists(refused)) << refused;
}

// The counter starts at 1 and three increments of 10 make it 31, each adding to the result of the
// one before.
TEST_F(CommitEachTest, TransformsAndTransactionReadsSeeTheEarlierCommits) {
  waitFor(admin->doc("counters/c").set({{"n", 1}}));
  std::vector<PendingCommit> commits;
  for (int i = 0; i < 3; ++i) {
    PendingCommit bump;
    bump.caller = Caller{false, QStringLiteral("u1")};
    FieldUpdates by;
    by.emplace_back(FieldPath("n"), FieldValue::increment(qint64(10)));
    bump.ops.push_back(makeUpdateOp("counters/c", std::move(by)));
    commits.push_back(std::move(bump));
  }
  // A transaction that read the counter before the group is stale by now.
  PendingCommit stale = set("u1", "counters/c", {{"n", 0}});
  // Records n as 1, but the group has raised it to 31 by the time this commit is checked, so it
  // aborts and its n = 0 is not written.
  stale.reads.push_back(ReadRecord{QStringLiteral("counters/c"), Map{{"n", 1}}});
  commits.push_back(std::move(stale));
  PendingCommit current = set("u1", "counters/d", {{"n", 2}});
  // Matches the 31 the increments left, so the commit passes although it writes a different
  // document from the one it read.
  current.reads.push_back(ReadRecord{QStringLiteral("counters/c"), Map{{"n", 31}}});
  commits.push_back(std::move(current));
  EXPECT_EQ(codesOf(std::move(commits)), (QStringList{"ok", "ok", "ok", "aborted", "ok"}));
  EXPECT_EQ(waitFor(admin->doc("counters/c").get()).data(), (Map{{"n", 31}}));
  EXPECT_TRUE(exists("counters/d"));
}

TEST_F(CommitEachTest, ListenersSeeTheGroupsLastVersionOnce) {
  Recorder<DocumentSnapshot> seen(admin->doc("counters/c").snapshots());
  // Lets the first snapshot, of the absent document, arrive before the group is written; the
  // counts below rely on it.
  settle();
  std::vector<PendingCommit> commits;
  commits.push_back(set("u1", "counters/c", {{"n", 1}}));
  commits.push_back(set("u1", "counters/c", {{"n", 2}}));
  EXPECT_EQ(codesOf(std::move(commits)), (QStringList{"ok", "ok"}));
  settle();
  // One snapshot before the group and one after: n = 1 is replaced within the group and is not
  // delivered.
  ASSERT_EQ(seen.values.size(), 2u);
  EXPECT_FALSE(seen.values[0].exists());
  EXPECT_EQ(seen.values[1].data(), (Map{{"n", 2}}));
}

}  // namespace
}  // namespace qv::platform::docdb
