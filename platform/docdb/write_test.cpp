/*
 * Exercises document writes end to end: a test sends a set, merge, update or delete through a
 * document reference, waits for the task, then reads the document back and compares its fields.
 * Refused writes are checked by the error code that codeOf reports. The fixture opens a new
 * database for each test, so tests can reuse a path such as d/1 without sharing data. The suite
 * runs once in memory and once over a store file, and expects the same results from both.
 */
#include <QTemporaryDir>

#include "platform/async/testing/fake_clock.h"
#include "platform/docdb/docdb_fixture.h"

namespace qv::platform::docdb {
namespace {

using testing::codeOf;
using testing::waitFor;

// Runs against an in-memory store and a store file.
class WriteTest : public ::testing::TestWithParam<bool> {
 protected:
  // A missing document also gives an empty map here, so tests about existence ask the snapshot's
  // exists() instead.
  Map read(const QString& path) { return waitFor(db->doc(path).get()).data(); }
  QTemporaryDir dir;
  // Declared after dir because the store path needs the folder when db is initialised; destruction
  // runs in reverse, so the fixture lets go of the database before the folder is removed.
  std::shared_ptr<Database> db =
      testing::openTrusted(GetParam() ? dir.filePath("store.sqlite") : QStringLiteral(":memory:"));
};

TEST_P(WriteTest, MissingDocumentIsASnapshotThatDoesNotExist) {
  const DocumentSnapshot snapshot = waitFor(db->doc("users/nobody").get());
  EXPECT_FALSE(snapshot.exists());
  EXPECT_TRUE(snapshot.data().empty());
  EXPECT_EQ(snapshot.id(), "nobody");
}

TEST_P(WriteTest, SetReplacesTheWholeDocumentAndNullStaysDistinctFromAbsent) {
  waitFor(db->doc("users/u1").set({{"name", "Ana"}, {"age", 30}}));
  waitFor(db->doc("users/u1").set({{"name", "Bo"}, {"photo", nullptr}}));
  const DocumentSnapshot snapshot = waitFor(db->doc("users/u1").get());
  EXPECT_EQ(snapshot.data(), (Map{{"name", "Bo"}, {"photo", nullptr}}));
  // get answers a null pointer for an absent field and a pointer to a null Value for a stored
  // null; age is absent because the second set dropped it.
  ASSERT_NE(snapshot.get("photo"), nullptr);
  EXPECT_TRUE(snapshot.get("photo")->isNull());
  EXPECT_EQ(snapshot.get("age"), nullptr);
}

TEST_P(WriteTest, MergeIsDeepAndNestedDeleteRemovesTheKey) {
  waitFor(db->doc("d/1").set({{"a", Map{{"x", 1}, {"y", 2}, {"z", Map{{"k", 1}}}}}, {"b", 1}}));
  // Inside a, the merge deletes y and adds w, and it descends into z too, so k survives beside the
  // new j. x and b are not named and stay as they were.
  waitFor(db->doc("d/1").set({{"a", Map{{"y", FieldValue::deleteField()}, {"w", 4}, {"z", Map{{"j", 2}}}}}},
                             SetOptions::mergeAll()));
  EXPECT_EQ(read("d/1"), (Map{{"a", Map{{"x", 1}, {"w", 4}, {"z", Map{{"k", 1}, {"j", 2}}}}}, {"b", 1}}));
}

TEST_P(WriteTest, MergeOfAMissingDocumentCreatesIt) {
  waitFor(db->doc("d/new").set({{"a", Map{{"b", 1}}}}, SetOptions::mergeAll()));
  EXPECT_EQ(read("d/new"), (Map{{"a", Map{{"b", 1}}}}));
}

TEST_P(WriteTest, MergeFieldsWritesOnlyTheMaskedFields) {
  waitFor(db->doc("d/1").set({{"a", Map{{"x", 1}, {"y", 2}}}, {"b", 1}}));
  // The mask lets a.x through, so x becomes 9, while the 5 given for b is ignored and b stays 1.
  waitFor(db->doc("d/1").set({{"a", Map{{"x", 9}}}, {"b", 5}}, SetOptions::mergeOnly({"a.x"})));
  EXPECT_EQ(read("d/1"), (Map{{"a", Map{{"x", 9}, {"y", 2}}}, {"b", 1}}));
  // A mask path without a value in the data is refused: c is listed, but the data holds b.
  EXPECT_EQ(codeOf([&] { waitFor(db->doc("d/1").set({{"b", 1}}, SetOptions::mergeOnly({"c"}))); }), "invalid-argument");
}

TEST_P(WriteTest, UpdateTakesDottedPathsAndLiteralSegments) {
  const QString emoji = QString::fromUtf8("\xF0\x9F\x91\x8D");
  waitFor(db->doc("m/1").set({{"participantsSeen", Map{}}, {"reactions", Map{}}}));
  // A plain string is split at its dots, so the first entry sets u1 inside participantsSeen.
  // FieldPath segments are taken literally, which keeps "a.b c" one key despite its dot.
  waitFor(db->doc("m/1").update({
      {"participantsSeen.u1", true},
      {FieldPath{"reactions", emoji}, Array{Value("u1")}},
      {FieldPath{"reactions", "a.b c"}, Array{Value("u2")}},
  }));
  EXPECT_EQ(read("m/1"), (Map{{"participantsSeen", Map{{"u1", true}}},
                              {"reactions", Map{{emoji, Array{Value("u1")}}, {"a.b c", Array{Value("u2")}}}}}));
  waitFor(db->doc("m/1").update({{FieldPath{"reactions", emoji}, FieldValue::deleteField()}}));
  EXPECT_EQ(read("m/1").at("reactions"), (Map{{"a.b c", Array{Value("u2")}}}));
}

TEST_P(WriteTest, UpdateOfAMissingDocumentFailsNotFound) {
  // An update, unlike a merge, needs an existing document, and the failed one must not create it.
  EXPECT_EQ(codeOf([&] { waitFor(db->doc("m/none").update({{"a", 1}})); }), "not-found");
  EXPECT_FALSE(waitFor(db->doc("m/none").get()).exists());
}

TEST_P(WriteTest, RefusesMalformedWrites) {
  waitFor(db->doc("m/1").set({{"a", 1}}));
  EXPECT_EQ(codeOf([&] { waitFor(db->doc("m/2").set({{"a", FieldValue::deleteField()}})); }), "invalid-argument");
  EXPECT_EQ(codeOf([&] {
              waitFor(db->doc("m/2").set({{"a", Array{FieldValue::serverTimestamp()}}}));
            }),
            "invalid-argument");
  // The path a is a prefix of a.b, so the two updates conflict.
  EXPECT_EQ(codeOf([&] { waitFor(db->doc("m/1").update({{"a", 1}, {"a.b", 2}})); }), "invalid-argument");
  EXPECT_EQ(codeOf([&] { waitFor(db->doc("m/1").update({})); }), "invalid-argument");
  // A nanosecond part ends at 999'999'999, so this one is too large by one. The case after it
  // names the first second of the year 10000 in UTC.
  EXPECT_EQ(codeOf([&] { waitFor(db->doc("m/2").set({{"t", Timestamp{0, 1'000'000'000}}})); }), "invalid-argument");
  EXPECT_EQ(codeOf([&] { waitFor(db->doc("m/2").set({{"t", Timestamp{253'402'300'800, 0}}})); }), "invalid-argument");
  // Nesting the store could not read back, and oversized documents, are refused up front.
  Value deep = Value(1);
  // Wraps the integer in 25 maps, to which the document's own map adds a level. If
  // kMaxNestingDepth is raised, this count must grow to stay above it.
  for (int i = 0; i < 25; ++i) deep = Value(Map{{"k", deep}});
  EXPECT_EQ(codeOf([&] { waitFor(db->doc("m/2").set({{"deep", deep}})); }), "invalid-argument");
  EXPECT_EQ(codeOf([&] {
              waitFor(db->doc("m/2").set({{"big", QString(1'100'000, QLatin1Char('x'))}}));
            }),
            "invalid-argument");
  EXPECT_FALSE(waitFor(db->doc("m/2").get()).exists());
}

TEST_P(WriteTest, FieldTransforms) {
  // Microseconds since the epoch: 1'700'000'000 whole seconds and 123'456 microseconds, which the
  // timestamp read back below shows as 123'456'000 nanoseconds.
  async::FakeClock clock(std::chrono::system_clock::time_point(std::chrono::microseconds(1'700'000'000'123'456)));
  DatabaseOptions options;
  // Passed by pointer, so the clock is declared before the database that uses it and outlives it.
  options.clock = &clock;
  auto local = Database::open(options)->trusted();
  auto doc = local->doc("p/1");
  waitFor(doc.set({{"n", 1}, {"d", 1}, {"list", Array{Value("a"), Value("b")}}, {"gone", 1}}));
  // An integer plus an integer stays an integer (1 + 2 = 3), while adding 0.5 gives a double. The
  // absent field fresh counts from 0, and the union skips b, already in the list, and the second
  // c.
  waitFor(doc.update({
      {"n", FieldValue::increment(qint64(2))},
      {"d", FieldValue::increment(0.5)},
      {"fresh", FieldValue::increment(qint64(7))},
      {"list", FieldValue::arrayUnion({Value("b"), Value("c"), Value("c")})},
      {"at", FieldValue::serverTimestamp()},
      {"gone", FieldValue::deleteField()},
  }));
  Map data = waitFor(doc.get()).data();
  EXPECT_EQ(data.at("n").type(), ValueType::Integer);
  EXPECT_EQ(data.at("n").toInteger(), 3);
  EXPECT_DOUBLE_EQ(data.at("d").toDouble(), 1.5);
  EXPECT_EQ(data.at("fresh").toInteger(), 7);
  EXPECT_EQ(data.at("list"), Value(Array{Value("a"), Value("b"), Value("c")}));
  EXPECT_EQ(data.at("at").toTimestamp(), (Timestamp{1'700'000'000, 123'456'000}));
  EXPECT_EQ(data.count("gone"), 0u);

  waitFor(doc.update({{"list", FieldValue::arrayRemove({Value("a"), Value("c")})}}));
  EXPECT_EQ(waitFor(doc.get()).data().at("list"), Value(Array{Value("b")}));
  // Transforms nested in a set's map resolve too.
  waitFor(local->doc("p/2").set({{"meta", Map{{"at", FieldValue::serverTimestamp()}}}}));
  EXPECT_EQ(waitFor(local->doc("p/2").get()).get("meta.at")->type(), ValueType::Timestamp);
}

TEST_P(WriteTest, AddGeneratesAnIdAndDeleteRemoves) {
  const DocumentReference added = waitFor(db->collection("chats").add({{"text", "hi"}}));
  EXPECT_EQ(added.id().size(), 20);
  EXPECT_EQ(read(added.path()), (Map{{"text", "hi"}}));
  waitFor(added.deleteDocument());
  EXPECT_FALSE(waitFor(added.get()).exists());
}

TEST_P(WriteTest, RecursiveDeleteRemovesSubcollections) {
  waitFor(db->doc("teams/t1").set({{"name", "A"}}));
  waitFor(db->doc("teams/t1/members/u1").set({{"r", 1}}));
  waitFor(db->doc("teams/t1/seasons/s1/events/e1").set({{"r", 1}}));
  // The id t10 begins with the text t1, so this document shows that the delete matches whole path
  // segments, not a string prefix.
  waitFor(db->doc("teams/t10/members/u1").set({{"r", 1}}));
  waitFor(db->recursiveDelete(db->doc("teams/t1")));
  EXPECT_FALSE(waitFor(db->doc("teams/t1").get()).exists());
  EXPECT_FALSE(waitFor(db->doc("teams/t1/members/u1").get()).exists());
  EXPECT_FALSE(waitFor(db->doc("teams/t1/seasons/s1/events/e1").get()).exists());
  EXPECT_TRUE(waitFor(db->doc("teams/t10/members/u1").get()).exists());
}

// Bool() yields false, then true: GetParam() picks the in-memory store for false and the file for
// true.
INSTANTIATE_TEST_SUITE_P(MemoryAndFile, WriteTest, ::testing::Bool());

}  // namespace
}  // namespace qv::platform::docdb
