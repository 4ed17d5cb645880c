/*
 * Runs queries on a small collection and compares the ids that come back, for filters, orders,
 * limits, cursors, refused values and collection groups. Every test runs twice, with and without a
 * declared index on n, against the same expectations, so the index must not change a result. The
 * fixture writes its documents one by one before a test starts; run() then waits for a query and
 * lists its ids, and codeOf gives the error code where a refusal is expected.
 */
#include "platform/docdb/docdb_fixture.h"

namespace qv::platform::docdb {
namespace {

using testing::codeOf;
using testing::idsOf;
using testing::waitFor;

// A small collection with mixed types and missing fields.
class QueryTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    // Declared before the first write, so the documents are added with the index already in place.
    if (GetParam()) db->declareIndex("items", "n");
    // The values of n are chosen to collide or differ by type: a and g are equal as 1 and 1.0, d
    // holds text, e holds null and f has no n. In the same way, c has an empty tags list and g has
    // no s.
    const std::vector<std::pair<QString, Map>> docs = {
        {"a", {{"n", 1}, {"tags", Array{Value("x"), Value("y")}}, {"s", "apple"}}},
        {"b", {{"n", 2.5}, {"tags", Array{Value("y")}}, {"s", "banana"}}},
        {"c", {{"n", 3}, {"tags", Array{}}, {"s", "cherry"}}},
        {"d", {{"n", "3"}, {"s", "date"}}},
        {"e", {{"n", nullptr}, {"s", "elder"}}},
        {"f", {{"s", "fig"}}},
        {"g", {{"n", 1.0}, {"tags", Array{Value("z")}}}},
    };
    for (const auto& [id, data] : docs) waitFor(db->collection("items").doc(id).set(data));
  }
  QStringList run(const Query& query) { return idsOf(waitFor(query.get())); }
  Query items() { return db->collection("items"); }

  // GoogleTest builds a new fixture object for each test and runs this initializer before SetUp,
  // so openTrusted is called anew each time.
  std::shared_ptr<Database> db = testing::openTrusted();
};

TEST_P(QueryTest, FilterOperators) {
  struct Case {
    const char* field;
    FilterOp op;
    Value value;
    QStringList expected;
  };
  // For NotIn with 1 and 3, a and g drop out as equal to 1, c as 3, e as null and f for lack of
  // the field, which leaves b and d. An empty In list matches nothing and is not an error.
  const std::vector<Case> cases = {
      {"n", FilterOp::Equal, 1, {"a", "g"}},  // 1 == 1.0
      {"n", FilterOp::Equal, nullptr, {"e"}},
      {"n", FilterOp::NotEqual, 1, {"b", "c", "d"}},  // no missing, no null
      {"n", FilterOp::Less, 3, {"a", "b", "g"}},      // numbers only, not "3"
      {"n", FilterOp::LessOrEqual, 3, {"a", "b", "c", "g"}},
      {"n", FilterOp::Greater, 1, {"b", "c"}},
      {"n", FilterOp::GreaterOrEqual, "", {"d"}},  // strings only
      {"tags", FilterOp::ArrayContains, "y", {"a", "b"}},
      {"tags", FilterOp::ArrayContainsAny, Array{Value("x"), Value("z")}, {"a", "g"}},
      {"n", FilterOp::In, Array{Value(2.5), Value("3")}, {"b", "d"}},
      {"n", FilterOp::In, Array{}, {}},
      {"n", FilterOp::NotIn, Array{Value(1), Value(3)}, {"b", "d"}},
      {"s", FilterOp::Equal, "fig", {"f"}},
  };
  for (const Case& c : cases) {
    // Inequalities order by their field; compare as sets.
    QStringList got = run(items().where(c.field, c.op, c.value));
    got.sort();
    EXPECT_EQ(got, c.expected) << c.field << " op " << static_cast<int>(c.op);
  }
}

TEST_P(QueryTest, InAcceptsLongLists) {
  // The one value that matches comes last, after 99 that match nothing, so c is found only if the
  // whole list is used.
  Array many(100, Value(-1));
  many.back() = Value(3);
  EXPECT_EQ(run(items().where("n", FilterOp::In, many)), QStringList({"c"}));
  EXPECT_EQ(codeOf([&] { run(items().where("n", FilterOp::In, 3)); }), "invalid-argument");
}

TEST_P(QueryTest, DocumentIdFilters) {
  EXPECT_EQ(run(items().where(FieldPath::documentId(), FilterOp::Equal, "c")), QStringList({"c"}));
  // An id without a document, zz, simply adds nothing. The name filter finds f although it has no
  // n.
  EXPECT_EQ(run(items().where(FieldPath::documentId(), FilterOp::In, Array{Value("a"), Value("f"), Value("zz")})),
            QStringList({"a", "f"}));
  EXPECT_EQ(run(items().where(FieldPath::documentId(), FilterOp::GreaterOrEqual, "f")), QStringList({"f", "g"}));
}

TEST_P(QueryTest, OrderByLeavesOutMissingFieldsAndOrdersAcrossTypes) {
  // Null sorts before numbers and numbers before text. The tie between a and g is settled by the
  // name, which takes the direction of the last order, so the descending result is the exact
  // reverse.
  EXPECT_EQ(run(items().orderBy("n")), QStringList({"e", "a", "g", "b", "c", "d"}));
  EXPECT_EQ(run(items().orderBy("n", Direction::Descending)), QStringList({"d", "c", "b", "g", "a", "e"}));
  EXPECT_EQ(run(items().orderBy("s").limit(2)), QStringList({"a", "b"}));
  // The last two come back in query order, c before d, not in the order of a backward walk.
  EXPECT_EQ(run(items().orderBy("n").limitToLast(2)), QStringList({"c", "d"}));
  EXPECT_EQ(run(items().limit(0)), QStringList());
  EXPECT_EQ(codeOf([&] { run(items().limitToLast(2)); }), "invalid-argument");
}

TEST_P(QueryTest, CursorsByValues) {
  // The filter keeps only numbers, so d and e are out and the cursors work on 1, 1.0, 2.5 and 3.
  const Query byN = items().where("n", FilterOp::GreaterOrEqual, 0).orderBy("n");  // a g b c
  EXPECT_EQ(run(byN.startAt({Value(1)})), QStringList({"a", "g", "b", "c"}));
  EXPECT_EQ(run(byN.startAfter({Value(1)})), QStringList({"b", "c"}));
  EXPECT_EQ(run(byN.endAt({Value(2.5)})), QStringList({"a", "g", "b"}));
  EXPECT_EQ(run(byN.endBefore({Value(2.5)})), QStringList({"a", "g"}));
  // The second value is compared with the name: after (1, "a") comes g, whereas startAfter({1})
  // above skips both ties.
  EXPECT_EQ(run(byN.startAfter({Value(1), Value("a")})), QStringList({"g", "b", "c"}));
  // The cursors apply before the limit: they leave a, g, b, of which the last two are g and b.
  EXPECT_EQ(run(byN.startAt({Value(1)}).endAt({Value(2.5)}).limitToLast(2)), QStringList({"g", "b"}));
  // There are two effective orders, n and the name, so a third value has nothing to be compared
  // with.
  EXPECT_EQ(codeOf([&] { run(byN.startAt({Value(1), Value("a"), Value(3)})); }), "invalid-argument");
}

// A transform says how to write a field; as a value to compare with it has
// no meaning, at any depth, and the index must never be asked to encode one.
TEST_P(QueryTest, FieldTransformsAreRefusedAsFilterAndCursorValues) {
  const Query byN = items().orderBy("n");
  // The valid first element makes sure that the check looks beyond the start of a list.
  const Value inList = Array{Value(1), FieldValue::serverTimestamp()};
  const Value inMap = Map{{"at", Map{{"deep", FieldValue::increment(qint64(1))}}}};
  const Value inOperand = Array{FieldValue::arrayUnion({Value(1)})};
  // The queries are built outside the try block, so building them must succeed and the refusal
  // must come from running them.
  const std::vector<std::pair<const char*, Query>> cases = {
      {"equal, top level", items().where("n", FilterOp::Equal, FieldValue::deleteField())},
      {"in, inside the list", items().where("n", FilterOp::In, inList)},
      {"not-in, inside the list", items().where("n", FilterOp::NotIn, inOperand)},
      {"array-contains-any", items().where("tags", FilterOp::ArrayContainsAny, inList)},
      {"equal, inside a map", items().where("n", FilterOp::Equal, inMap)},
      {"greater, inside an array", items().where("n", FilterOp::Greater, inOperand)},
      {"document id, inside the list", items().where(FieldPath::documentId(), FilterOp::In, inList)},
      {"start cursor, top level", byN.startAt({FieldValue::arrayRemove({Value(1)})})},
      {"end cursor, inside a map", byN.endBefore({inMap})},
      {"start cursor, second value", byN.startAfter({Value(1), inList})},
  };
  for (const auto& [name, query] : cases) {
    try {
      run(query);
      ADD_FAILURE() << name << ": answered";
    } catch (const DocDbError& error) {
      EXPECT_EQ(error.codeName(), "invalid-argument") << name << ": " << error.what();
      // The code alone would not do, since other faults in a query, such as a missing list, share
      // it. The message shows that the transform was the reason.
      EXPECT_TRUE(error.message().contains("field transform")) << name << ": " << error.what();
    }
  }
}

TEST_P(QueryTest, CursorsBySnapshotAndDescending) {
  // Because g ties with a on n, these cursors come out right only if the snapshot's name is part
  // of them. endBefore(g) still returns a, while endBefore({1}) would return nothing.
  const DocumentSnapshot g = waitFor(db->doc("items/g").get());
  const Query byN = items().where("n", FilterOp::GreaterOrEqual, 0).orderBy("n");
  EXPECT_EQ(run(byN.startAfter(g)), QStringList({"b", "c"}));
  EXPECT_EQ(run(byN.startAt(g)), QStringList({"g", "b", "c"}));
  EXPECT_EQ(run(byN.endBefore(g)), QStringList({"a"}));
  const Query down = items().where("n", FilterOp::GreaterOrEqual, 0).orderBy("n", Direction::Descending);
  // Cursors follow the result order, so after 2.5 come the smaller values, with g before a as the
  // name descends too.
  EXPECT_EQ(run(down.startAfter({Value(2.5)})), QStringList({"g", "a"}));
  EXPECT_EQ(run(down.startAt(g).limit(1)), QStringList({"g"}));
  // A snapshot without a document is refused by boundOf while the query is being built.
  EXPECT_EQ(codeOf([&] { run(byN.startAt(waitFor(db->doc("items/none").get()))); }), "invalid-argument");
}

TEST_P(QueryTest, CollectionGroupSpansParents) {
  waitFor(db->doc("teams/t1/members/u1").set({{"role", "coach"}}));
  waitFor(db->doc("teams/t2/members/u2").set({{"role", "coach"}}));
  waitFor(db->doc("teams/t2/members/u3").set({{"role", "player"}}));
  // The same id and role in a collection with another id; it must not show up among the members.
  waitFor(db->doc("orgs/o1/admins/u1").set({{"role", "coach"}}));
  const Query coaches = db->collectionGroup("members").where("role", FilterOp::Equal, "coach");
  // Compares paths because ids may repeat across parents. Without an orderBy, the results come in
  // ascending path order.
  QStringList paths;
  const QuerySnapshot snapshot = waitFor(coaches.get());
  for (const auto& doc : snapshot.docs()) paths.append(doc.reference().path());
  EXPECT_EQ(paths, QStringList({"teams/t1/members/u1", "teams/t2/members/u2"}));
}

// Bool() supplies false and true, which SetUp reads through GetParam() to decide on the index.
INSTANTIATE_TEST_SUITE_P(WithAndWithoutIndex, QueryTest, ::testing::Bool());

}  // namespace
}  // namespace qv::platform::docdb
