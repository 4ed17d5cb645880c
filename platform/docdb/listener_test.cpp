#include "platform/docdb/docdb_fixture.h"

namespace qv::platform::docdb {
namespace {

using testing::idsOf;
using testing::Recorder;
using testing::settle;
using testing::waitFor;

class ListenerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 1; i <= 4; ++i) waitFor(db->doc(QStringLiteral("events/e%1").arg(i)).set({{"n", i}, {"team", "t1"}}));
  }
  // The two lowest n of team t1.
  Query topTwo() { return db->collection("events").where("team", FilterOp::Equal, "t1").orderBy("n").limit(2); }
  static QList<QStringList> history(const Recorder<QuerySnapshot>& r) {
    QList<QStringList> out;
    for (const auto& s : r.values) out.append(idsOf(s));
    return out;
  }

  std::shared_ptr<Database> db = testing::openTrusted();
};

TEST_F(ListenerTest, FirstSnapshotArrivesOnTheNextTurnThenOnePerChange) {
  Recorder<QuerySnapshot> r(topTwo().snapshots());
  EXPECT_TRUE(r.values.empty());
  settle();
  ASSERT_EQ(r.values.size(), 1u);
  EXPECT_EQ(idsOf(r.values[0]), QStringList({"e1", "e2"}));

  waitFor(db->doc("events/e4").update({{"title", "x"}}));  // outside the window: no snapshot
  waitFor(db->doc("events/e1").update({{"n", 10}}));       // leaves; e3 enters
  waitFor(db->doc("events/e0").set({{"n", 0}, {"team", "t1"}}));
  waitFor(db->doc("events/e2").deleteDocument());
  settle();
  EXPECT_EQ(history(r), (QList<QStringList>{{"e1", "e2"}, {"e2", "e3"}, {"e0", "e2"}, {"e0", "e3"}}));
}

TEST_F(ListenerTest, ABatchOrATransactionIsOneSnapshot) {
  Recorder<QuerySnapshot> r(topTwo().snapshots());
  settle();
  waitFor(db->batch()
              .set(db->doc("events/a"), {{"n", -2}, {"team", "t1"}})
              .set(db->doc("events/b"), {{"n", -1}, {"team", "t1"}})
              .commit());
  waitFor(db->runTransaction<int>([&](Transaction& tx) -> async::Task<int> {
    DocumentSnapshot a = co_await tx.get(db->doc("events/a"));
    tx.update(db->doc("events/a"), {{"team", "t2"}});
    tx.deleteDocument(db->doc("events/b"));
    co_return 0;
  }));
  settle();
  EXPECT_EQ(history(r), (QList<QStringList>{{"e1", "e2"}, {"a", "b"}, {"e1", "e2"}}));
}

TEST_F(ListenerTest, LimitToLastWindowFollowsChanges) {
  Recorder<QuerySnapshot> r(db->collection("events").orderBy("n").limitToLast(2).snapshots());
  settle();
  waitFor(db->doc("events/e9").set({{"n", 9}}));
  settle();
  EXPECT_EQ(history(r), (QList<QStringList>{{"e3", "e4"}, {"e4", "e9"}}));
}

TEST_F(ListenerTest, DocumentListenerSeesCreationChangesAndDeletion) {
  Recorder<DocumentSnapshot> r(db->doc("users/u1").snapshots());
  settle();
  waitFor(db->doc("users/u1").set({{"name", "Ana"}}));
  waitFor(db->doc("users/u1").set({{"name", "Ana"}}));  // same data: nothing to report
  waitFor(db->doc("users/u1").update({{"name", "Bo"}}));
  waitFor(db->doc("users/u1").deleteDocument());
  settle();
  ASSERT_EQ(r.values.size(), 4u);
  EXPECT_FALSE(r.values[0].exists());
  EXPECT_EQ(r.values[1].data().at("name"), Value("Ana"));
  EXPECT_EQ(r.values[2].data().at("name"), Value("Bo"));
  EXPECT_FALSE(r.values[3].exists());
}

TEST_F(ListenerTest, CancelledSubscriptionsReceiveNothing) {
  Recorder<QuerySnapshot> query(topTwo().snapshots());
  Recorder<DocumentSnapshot> doc(db->doc("events/e1").snapshots());
  // Cancelled before the first delivery ran: not even the first snapshot.
  query.subscription.cancel();
  settle();
  EXPECT_TRUE(query.values.empty());
  ASSERT_EQ(doc.values.size(), 1u);
  waitFor(db->doc("events/e1").update({{"n", 0}}));
  doc.subscription.cancel();  // the change is already posted, but must not arrive
  settle();
  EXPECT_EQ(doc.values.size(), 1u);
}

TEST_F(ListenerTest, CollectionGroupListener) {
  Recorder<QuerySnapshot> r(db->collectionGroup("members").where("role", FilterOp::Equal, "coach").snapshots());
  settle();
  waitFor(db->doc("teams/t1/members/u1").set({{"role", "coach"}}));
  waitFor(db->doc("teams/t2/members/u2").set({{"role", "player"}}));
  settle();
  EXPECT_EQ(history(r), (QList<QStringList>{{}, {"u1"}}));
}

TEST_F(ListenerTest, InvalidQueryFailsTheStream) {
  Recorder<QuerySnapshot> r(db->collection("events").limitToLast(1).snapshots());
  settle();
  EXPECT_TRUE(r.values.empty());
  EXPECT_EQ(r.errors, QStringList({"invalid-argument"}));
}

}  // namespace
}  // namespace qv::platform::docdb
