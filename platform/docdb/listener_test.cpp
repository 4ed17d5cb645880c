/*
 * Checks what live queries and document listeners deliver while writes are committed. The fixture
 * stores four events of team t1; a test then subscribes through a Recorder, lets posted deliveries
 * run with settle, writes, settles again and compares the recorded values with the windows it
 * expects. The settle before the first write matters, because it makes the starting state a
 * snapshot of its own, which the expected histories count on.
 */
#include <random>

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
  // Reduces the recorded snapshots to their ids, oldest first, so that comparing the whole
  // sequence also catches a surplus or missing snapshot.
  static QList<QStringList> history(const Recorder<QuerySnapshot>& r) {
    QList<QStringList> out;
    for (const auto& s : r.values) out.append(idsOf(s));
    return out;
  }

  std::shared_ptr<Database> db = testing::openTrusted();
};

TEST_F(ListenerTest, FirstSnapshotArrivesOnTheNextTurnThenOnePerChange) {
  Recorder<QuerySnapshot> r(topTwo().snapshots());
  // Subscribing delivers nothing by itself; the first snapshot needs the settle below.
  EXPECT_TRUE(r.values.empty());
  settle();
  ASSERT_EQ(r.values.size(), 1u);
  EXPECT_EQ(idsOf(r.values[0]), QStringList({"e1", "e2"}));

  waitFor(db->doc("events/e4").update({{"title", "x"}}));  // outside the window: no snapshot
  waitFor(db->doc("events/e1").update({{"n", 10}}));       // leaves; e3 enters
  // With n 0, e0 goes to the front and pushes e3 out of the window; deleting e2 next lets e3 back
  // in.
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
  // Moving a to another team would by itself give the window {b, e1}. That halfway state must not
  // show, so the history goes straight from {a, b} to {e1, e2}.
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
  // The window holds the two highest n, still listed in ascending order, so e9 joins at the end
  // and e3 drops out at the front.
  Recorder<QuerySnapshot> r(db->collection("events").orderBy("n").limitToLast(2).snapshots());
  settle();
  waitFor(db->doc("events/e9").set({{"n", 9}}));
  settle();
  EXPECT_EQ(history(r), (QList<QStringList>{{"e3", "e4"}, {"e4", "e9"}}));
}

// Changes past the far end of a full window deliver nothing, yet the
// documents they moved take their new places once the window reaches them.
TEST_F(ListenerTest, ChangesPastAFullWindowKeepTheirPlacesForLater) {
  struct Case {
    Query query;
    QStringList shown;
    QList<std::pair<QString, int>> outside;  // document, new n
    QString removed;
    QStringList after;
  };
  // In the first case e4 gets n 2, ties with e2 and stays outside because e2 sorts first by id; e3
  // goes to 9. Once e2 is deleted, e4 must follow e1, where an order kept from the old values
  // would bring in e3. The second case does the same from the other end: e1 ties with e3 at 3 and
  // e2 falls to -1, so deleting e4 lets in e1 and not e2.
  const QList<Case> cases = {
      {topTwo(), {"e1", "e2"}, {{"e4", 2}, {"e3", 9}}, "e2", {"e1", "e4"}},
      {db->collection("events").orderBy("n").limitToLast(2), {"e3", "e4"}, {{"e1", 3}, {"e2", -1}}, "e4", {"e1", "e3"}},
  };
  for (const Case& c : cases) {
    // Puts e1 to e4 back as they began, since the first case moves e3 and e4 and deletes e2.
    SetUp();
    Recorder<QuerySnapshot> r(c.query.snapshots());
    settle();
    for (const auto& [id, n] : c.outside) waitFor(db->doc("events/" + id).update({{"n", n}}));
    settle();
    EXPECT_EQ(history(r), QList<QStringList>{c.shown}) << c.removed.toStdString();
    waitFor(db->doc("events/" + c.removed).deleteDocument());
    settle();
    EXPECT_EQ(history(r), (QList<QStringList>{c.shown, c.after})) << c.removed.toStdString();
  }
}

// After every commit of a random run (sets, updates, deletes, rewrites of
// the same data, batches), each live query shows what a fresh run of it
// returns, and no snapshot repeats the one before.
TEST_F(ListenerTest, LiveWindowsMatchAFreshQueryThroughRandomWrites) {
  auto events = db->collection("events");
  const QList<Query> queries = {
      events.orderBy("n").limit(3),
      events.where("team", FilterOp::Equal, "t1").orderBy("n", Direction::Descending).limit(2),
      events.orderBy("n").limitToLast(3),
      events.orderBy("n").startAt({2}).limit(3),
      events.limit(4),
  };
  // The unique_ptr keeps a Recorder at one address while the vector grows.
  std::vector<std::unique_ptr<Recorder<QuerySnapshot>>> live;
  for (const Query& q : queries) live.push_back(std::make_unique<Recorder<QuerySnapshot>>(q.snapshots()));
  settle();
  // Mirrors the documents in the store, so that a round can write a document's present data once
  // more.
  std::map<QString, Map> stored;
  for (int i = 1; i <= 4; ++i) stored[QStringLiteral("e%1").arg(i)] = Map{{"n", i}, {"team", "t1"}};
  // The fixed seed makes a failing round come up again on the next run.
  std::mt19937 random(7);
  auto pick = [&random](int n) { return int(random() % unsigned(n)); };
  for (int round = 0; round < 300; ++round) {
    WriteBatch batch = db->batch();
    const int writes = 1 + pick(3);
    for (int k = 0; k < writes; ++k) {
      // With ten ids and up to three writes, a batch can touch one document twice. The mirror
      // changes in the same order as the batch, so its last write wins too.
      const QString id = QStringLiteral("e%1").arg(pick(10));
      const DocumentReference ref = db->doc("events/" + id);
      const int what = pick(4);
      if (what == 0) {
        batch.deleteDocument(ref);
        stored.erase(id);
      } else if (what == 1 && stored.count(id)) {
        batch.set(ref, stored[id]);  // the same data again
      } else {
        // n takes the values 0 to 5 over ten ids, so ties in the sort order come up often.
        stored[id] = Map{{"n", pick(6)}, {"team", pick(2) ? "t1" : "t2"}};
        batch.set(ref, stored[id]);
      }
    }
    waitFor(batch.commit());
    settle();
    for (int q = 0; q < queries.size(); ++q) {
      const std::vector<QuerySnapshot>& seen = live[size_t(q)]->values;
      ASSERT_FALSE(seen.empty());
      EXPECT_EQ(seen.back(), waitFor(queries[q].get())) << "query " << q << ", round " << round;
      // A commit that leaves this window as it was must add no snapshot, or the last two would be
      // equal here.
      if (seen.size() > 1) {
        EXPECT_FALSE(seen[seen.size() - 2] == seen.back()) << "query " << q << ", round " << round;
      }
    }
  }
}

TEST_F(ListenerTest, DocumentListenerSeesCreationChangesAndDeletion) {
  Recorder<DocumentSnapshot> r(db->doc("users/u1").snapshots());
  settle();
  waitFor(db->doc("users/u1").set({{"name", "Ana"}}));
  waitFor(db->doc("users/u1").set({{"name", "Ana"}}));  // same data: nothing to report
  waitFor(db->doc("users/u1").update({{"name", "Bo"}}));
  waitFor(db->doc("users/u1").deleteDocument());
  settle();
  // The four values are absent, Ana, Bo and absent again; the repeated set adds no fifth.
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
  // No settle stands between this commit and the cancel, as it would deliver the change first.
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
  // The empty first entry shows that a query without matches still delivers its starting state; u2
  // is a player and adds nothing.
  EXPECT_EQ(history(r), (QList<QStringList>{{}, {"u1"}}));
}

TEST_F(ListenerTest, InvalidQueryFailsTheStream) {
  // A limitToLast without an orderBy is refused, and the refusal arrives as an error on the
  // stream: snapshots() itself must not throw here.
  Recorder<QuerySnapshot> r(db->collection("events").limitToLast(1).snapshots());
  settle();
  EXPECT_TRUE(r.values.empty());
  EXPECT_EQ(r.errors, QStringList({"invalid-argument"}));
}

}  // namespace
}  // namespace qv::platform::docdb
