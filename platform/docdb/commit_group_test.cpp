/*
 * Tests the grouping of commits through the public session calls, from the queued write to each
 * task's outcome. An ordinary session for u1 and a trusted one share an engine, and so a group,
 * which lets one turn mix commits that the rules check with commits they do not. Tests start
 * several tasks before waiting on any, because waiting runs the event loop and would write the
 * group early.
 */
#include "platform/docdb/docdb_fixture.h"
#include "platform/docdb/error.h"

namespace qv::platform::docdb {
namespace {

using testing::idsOf;
using testing::Recorder;
using testing::settle;
using testing::waitFor;

// Commits made in one turn of the event loop are written together at the
// next, each answered on its own, in the order they came.
class CommitGroupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DatabaseOptions options;
    options.identity = std::make_shared<FixedIdentity>(QStringLiteral("u1"));
    user = Database::open(options);
    admin = user->trusted();
    // Signed-in callers may write notes, but none called "locked".
    user->rules().allow("notes/{id}", {Access::Get, Access::List, Access::Create, Access::Update, Access::Delete},
                        [](const AccessRequest& r) { return r.uid && r.params.value("id") != "locked"; });
  }

  // Waiting rethrows the task's failure, which codeOf turns into its code; a task that succeeds
  // gives "ok".
  static QString outcomeOf(async::Task<> task) {
    return testing::codeOf([&] { waitFor(std::move(task)); });
  }

  std::shared_ptr<Database> user;
  std::shared_ptr<Database> admin;
};

// The two commits come from different sessions and different calls, a single set and a batch, yet
// the listener gets one change holding both.
TEST_F(CommitGroupTest, CommitsOfOneTurnReachListenersAsOneChange) {
  Recorder<QuerySnapshot> notes(admin->collection("notes").snapshots());
  settle();
  async::Task<> single = user->doc("notes/a").set({{"n", 1}});
  WriteBatch batch = admin->batch();
  batch.set(admin->doc("notes/b"), {{"n", 2}});
  async::Task<> batched = batch.commit();
  EXPECT_FALSE(single.isReady()) << "a commit waits for the next turn";
  EXPECT_EQ(outcomeOf(std::move(single)), "ok");
  EXPECT_EQ(outcomeOf(std::move(batched)), "ok");
  settle();
  // The first value is the empty collection from before the writes, the second has both notes;
  // separate writes would have given a third.
  ASSERT_EQ(notes.values.size(), 2u);
  EXPECT_EQ(idsOf(notes.values[1]), QStringList({"a", "b"}));
}

// One commit fails in the rules and one because its document is absent; the good one between them
// is still written.
TEST_F(CommitGroupTest, AFailingCommitTakesNoneOfTheOthers) {
  async::Task<> refused = user->doc("notes/locked").set({{"n", 1}});
  async::Task<> written = user->doc("notes/open").set({{"n", 2}});
  async::Task<> missing = user->doc("notes/missing").update({{"n", 3}});
  EXPECT_EQ(outcomeOf(std::move(refused)), "permission-denied");
  EXPECT_EQ(outcomeOf(std::move(written)), "ok");
  EXPECT_EQ(outcomeOf(std::move(missing)), "not-found");
  EXPECT_TRUE(waitFor(admin->doc("notes/open").get()).exists());
  EXPECT_FALSE(waitFor(admin->doc("notes/locked").get()).exists());
}

TEST_F(CommitGroupTest, LaterCommitsOfTheGroupSeeTheEarlierOnes) {
  waitFor(admin->doc("notes/a").set({{"n", 1}}));
  auto transaction = std::make_shared<Transaction>(user);
  // Records n = 1 as read. The trusted write of 2 is queued ahead of the transaction's commit, so
  // the recorded read no longer matches, the commit aborts and n stays 2 instead of becoming 10.
  const DocumentSnapshot read = waitFor(transaction->get(user->doc("notes/a")));
  ASSERT_TRUE(read.exists());
  transaction->set(user->doc("notes/a"), {{"n", 10}});
  // Made in the same turn, before the transaction's commit: its read is stale.
  async::Task<> earlier = admin->doc("notes/a").set({{"n", 2}});
  async::Task<> stale = transaction->commit();
  EXPECT_EQ(outcomeOf(std::move(earlier)), "ok");
  EXPECT_EQ(outcomeOf(std::move(stale)), "aborted");
  EXPECT_EQ(waitFor(admin->doc("notes/a").get()).data().at("n"), Value(2));
}

// The delete has to write the waiting commit first; if it ran ahead of it, r1 would be written
// afterwards and survive.
TEST_F(CommitGroupTest, ARecursiveDeleteComesAfterTheCommitsMadeBeforeIt) {
  async::Task<> written = admin->doc("notes/a/replies/r1").set({{"n", 1}});
  async::Task<> deleted = admin->recursiveDelete(admin->doc("notes/a"));
  EXPECT_EQ(outcomeOf(std::move(written)), "ok");
  EXPECT_EQ(outcomeOf(std::move(deleted)), "ok");
  EXPECT_FALSE(waitFor(admin->doc("notes/a/replies/r1").get()).exists());
}

}  // namespace
}  // namespace qv::platform::docdb
