/*
 * Tests that batches and transactions apply their writes together or not at all. The fixture gives
 * each test a fresh database in which pay/u1 has 100 cents paid. A transaction runs its body again
 * when a document it read has changed before the commit; the tests force this by writing directly
 * to the database from inside the body.
 */
#include "platform/async/testing/fake_clock.h"
#include "platform/docdb/docdb_fixture.h"

namespace qv::platform::docdb {
namespace {

using testing::codeOf;
using testing::waitFor;

class BatchTransactionTest : public ::testing::Test {
 protected:
  void SetUp() override { waitFor(db->doc("pay/u1").set({{"paidCents", 100}, {"entries", Array{}}})); }
  qint64 paid() { return waitFor(db->doc("pay/u1").get()).get("paidCents")->toInteger(); }

  std::shared_ptr<Database> db = testing::openTrusted();
};

TEST_F(BatchTransactionTest, FailingBatchChangesNothing) {
  WriteBatch batch = db->batch();
  // The last update targets a document that does not exist, so the two valid writes before it must
  // be dropped as well.
  batch.update(db->doc("pay/u1"), {{"paidCents", FieldValue::increment(qint64(50))}})
      .set(db->doc("pay/u2"), {{"paidCents", 1}})
      .update(db->doc("pay/missing"), {{"paidCents", 1}});
  EXPECT_EQ(codeOf([&] { waitFor(batch.commit()); }), "not-found");
  EXPECT_EQ(paid(), 100);
  EXPECT_FALSE(waitFor(db->doc("pay/u2").get()).exists());
}

TEST_F(BatchTransactionTest, BatchAppliesWritesInOrderAndHasALimit) {
  WriteBatch batch = db->batch();
  // The update of pay/u2 can succeed only because the set before it in the same batch creates the
  // document.
  batch.set(db->doc("pay/u2"), {{"a", 1}}).update(db->doc("pay/u2"), {{"b", 2}}).deleteDocument(db->doc("pay/u1"));
  waitFor(batch.commit());
  EXPECT_EQ(waitFor(db->doc("pay/u2").get()).data(), (Map{{"a", 1}, {"b", 2}}));
  EXPECT_FALSE(waitFor(db->doc("pay/u1").get()).exists());
  // A batch can be committed only once.
  EXPECT_EQ(codeOf([&] { waitFor(batch.commit()); }), "failed-precondition");

  WriteBatch big = db->batch();
  // The 501 writes are refused as a whole: not even the first document is stored.
  for (int i = 0; i < 501; ++i) big.set(db->doc(QStringLiteral("many/d%1").arg(i)), {{"i", i}});
  EXPECT_EQ(codeOf([&] { waitFor(big.commit()); }), "invalid-argument");
  EXPECT_FALSE(waitFor(db->doc("many/d0").get()).exists());
}

TEST_F(BatchTransactionTest, ConflictingWriteMakesTheTransactionRetry) {
  int attempts = 0;
  const qint64 result = waitFor(db->runTransaction<qint64>([&](Transaction& tx) -> async::Task<qint64> {
    ++attempts;
    const DocumentSnapshot snap = co_await tx.get(db->doc("pay/u1"));
    // Another device writes between this attempt's read and its commit.
    if (attempts == 1) {
      const FieldUpdates other{{"paidCents", 500}};
      co_await db->doc("pay/u1").update(other);
    }
    // The first attempt computes 101 from the outdated 100 and is discarded. The second reads 500
    // and commits 501.
    const qint64 next = snap.get("paidCents")->toInteger() + 1;
    tx.update(db->doc("pay/u1"), {{"paidCents", next}});
    co_return next;
  }));
  EXPECT_EQ(attempts, 2);
  EXPECT_EQ(result, 501);
  EXPECT_EQ(paid(), 501);
}

TEST_F(BatchTransactionTest, GivesUpAfterTheAttemptLimitWithoutWriting) {
  int attempts = 0;
  auto body = [&](Transaction& tx) -> async::Task<> {
    ++attempts;
    const DocumentSnapshot snap = co_await tx.get(db->doc("pay/u1"));
    // Each attempt changes the document it has just read, outside the transaction, so no attempt
    // can commit.
    const FieldUpdates other{{"paidCents", FieldValue::increment(qint64(1))}};
    co_await db->doc("pay/u1").update(other);
    tx.set(db->doc("pay/u1"), {{"paidCents", 0}});
    tx.set(db->doc("pay/other"), {{"x", 1}});
  };
  EXPECT_EQ(codeOf([&] { waitFor(db->runTransaction<void>(body)); }), "aborted");
  EXPECT_EQ(attempts, 5);
  // The five direct increments remain, 100 + 5, while the zero set in the transaction was not
  // stored.
  EXPECT_EQ(paid(), 105);
  EXPECT_FALSE(waitFor(db->doc("pay/other").get()).exists());
}

TEST_F(BatchTransactionTest, FailingBodyOrWriteChangesNothing) {
  auto throwing = [&](Transaction& tx) -> async::Task<> {
    co_await tx.get(db->doc("pay/u1"));
    tx.set(db->doc("pay/u1"), {{"paidCents", 0}});
    // Thrown after a write was queued: the caller gets this error's own code, and the write is
    // dropped.
    throw DocDbError(ErrorCode::FailedPrecondition, QStringLiteral("no"));
  };
  EXPECT_EQ(codeOf([&] { waitFor(db->runTransaction<void>(throwing)); }), "failed-precondition");
  // Here a write fails instead of the body, and the valid set before it must not survive.
  auto missing = [&](Transaction& tx) -> async::Task<> {
    tx.set(db->doc("pay/u1"), {{"paidCents", 0}});
    tx.update(db->doc("pay/none"), {{"x", 1}});
    co_return;
  };
  EXPECT_EQ(codeOf([&] { waitFor(db->runTransaction<void>(missing)); }), "not-found");
  // Covers both transactions above, as each tried to set the amount to zero.
  EXPECT_EQ(paid(), 100);
}

TEST_F(BatchTransactionTest, ReadsMustComeBeforeWrites) {
  auto body = [&](Transaction& tx) -> async::Task<> {
    tx.set(db->doc("pay/u1"), {{"paidCents", 0}});
    // A read after a write is refused even for the same document, and the earlier set is dropped
    // with it.
    co_await tx.get(db->doc("pay/u1"));
  };
  EXPECT_EQ(codeOf([&] { waitFor(db->runTransaction<void>(body)); }), "invalid-argument");
  EXPECT_EQ(paid(), 100);
}

TEST_F(BatchTransactionTest, TimesOutWithDeadlineExceeded) {
  // Declared before the database, which keeps a pointer to it, so that the clock outlives it.
  async::FakeClock clock;
  DatabaseOptions options;
  options.clock = &clock;
  auto local = Database::open(options)->trusted();
  auto body = [&](Transaction& tx) -> async::Task<> {
    co_await tx.get(local->doc("pay/u1"));
    co_await async::delay(std::chrono::seconds(40), clock);
    tx.set(local->doc("pay/late"), {{"x", 1}});
  };
  auto task = local->runTransaction<void>(body, TransactionOptions{5, std::chrono::seconds(30)});
  // 31 seconds are past the 30-second limit but short of the body's 40-second delay, so the
  // timeout comes while the body is still suspended.
  clock.advance(std::chrono::seconds(31));
  EXPECT_EQ(codeOf([&] { waitFor(std::move(task)); }), "deadline-exceeded");
  // The abandoned attempt runs to its end on a live transaction and commits nothing.
  clock.advance(std::chrono::seconds(10));
  EXPECT_FALSE(waitFor(local->doc("pay/late").get()).exists());
}

}  // namespace
}  // namespace qv::platform::docdb
