// Attacks on the document database that must fail: deep field paths that
// would make a collection unreadable, text that is not well-formed UTF-16,
// damaged stored documents, and store files other users could read.
#include <sqlite3.h>
#include <sys/stat.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/docdb/docdb_fixture.h"
#include "platform/docdb/engine.h"
#include "platform/docdb/write_op.h"

namespace qv::platform::docdb {
namespace {

using testing::codeOf;
using testing::idsOf;
using testing::waitFor;

QStringList segments(int count) {
  QStringList out;
  for (int i = 0; i < count; ++i) out.append(QStringLiteral("s%1").arg(i));
  return out;
}

Value nested(int levels) {
  Value v = 1;
  for (int i = 0; i < levels; ++i) v = Map{{"n", v}};
  return v;
}

int modeOf(const QString& path) {
  struct stat info;
  if (::stat(path.toLocal8Bit().constData(), &info) != 0) return -1;
  return int(info.st_mode & 0777);
}

TEST(DeepWriteTest, AFieldPathCountsAgainstTheNestingLimit) {
  QTemporaryDir dir;
  const QString file = dir.filePath("store.sqlite");
  {
    auto db = testing::openTrusted(file);
    waitFor(db->doc("teams/t/events/e1").set({{"title", "practice"}}));
    waitFor(db->doc("teams/t/events/e2").set({{"title", "game"}}));
    // The attack: one update of a 150-segment path.
    EXPECT_EQ(codeOf([&] {
                waitFor(db->doc("teams/t/events/e1").update({{FieldPath(segments(150)), 1}}));
              }),
              "invalid-argument");
    // The limit is one: the path's segments and the value's own depth add up.
    EXPECT_EQ(codeOf([&] { waitFor(db->doc("teams/t/events/e1").update({{FieldPath(segments(21)), 1}})); }), "ok");
    EXPECT_EQ(codeOf([&] {
                waitFor(db->doc("teams/t/events/e1").update({{FieldPath(segments(22)), 1}}));
              }),
              "invalid-argument");
    EXPECT_EQ(codeOf([&] {
                waitFor(db->doc("teams/t/events/e2").update({{FieldPath(segments(10)), nested(12)}}));
              }),
              "invalid-argument");
    EXPECT_EQ(codeOf([&] {
                waitFor(db->doc("teams/t/events/e2").update({{FieldPath(segments(10)), nested(11)}}));
              }),
              "ok");
    // Merges, merge masks and transforms are held to the same limit.
    EXPECT_EQ(codeOf([&] {
                waitFor(db->doc("teams/t/events/e3").set({{"a", nested(21)}}, SetOptions::mergeAll()));
              }),
              "invalid-argument");
    EXPECT_EQ(
        codeOf([&] {
          waitFor(
              db->doc("teams/t/events/e2").update({{FieldPath(segments(15)), FieldValue::arrayUnion({nested(6)})}}));
        }),
        "invalid-argument");
    EXPECT_EQ(idsOf(waitFor(db->collection("teams/t/events").get())), QStringList({"e1", "e2"}));
  }
  // The store opens again and declares an index over the collection.
  auto db = testing::openTrusted(file);
  db->declareIndex("events", "title");
  EXPECT_EQ(waitFor(db->collection("teams/t/events").where("title", FilterOp::Equal, "game").get()).size(), 1u);
}

TEST(DeepWriteTest, EveryAcceptedDocumentReadsBack) {
  // Whatever the writer lets through at its limit the reader reads.
  Map deepest{{"a", nested(kMaxNestingDepth)}};
  EXPECT_NO_THROW(checkStoredForm(deepest));
  Map tooDeep{{"a", nested(kMaxNestingDepth + 1)}};
  EXPECT_THROW(checkStoredForm(tooDeep), DocDbError);
  auto db = testing::openTrusted();
  waitFor(db->doc("d/1").set(deepest));
  EXPECT_EQ(waitFor(db->doc("d/1").get()).data(), deepest);
}

TEST(DamagedDocumentTest, AScanReportsTheDamagedDocumentAndReadsTheRest) {
  QTemporaryDir dir;
  const QString file = dir.filePath("store.sqlite");
  {
    auto db = testing::openTrusted(file);
    for (const char* id : {"a", "b", "c"}) waitFor(db->doc(QStringLiteral("events/") + id).set({{"n", 1}}));
  }
  {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &raw), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(raw, "UPDATE docdb_documents SET data = x'05ffff' WHERE id = 'b'", nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(raw);
  }
  auto db = testing::openTrusted(file);
  db->declareIndex("events", "n");  // the back-fill skips it
  EXPECT_EQ(idsOf(waitFor(db->collection("events").get())), QStringList({"a", "c"}));
  EXPECT_EQ(idsOf(waitFor(db->collection("events").where("n", FilterOp::Equal, 1).get())), QStringList({"a", "c"}));
  EXPECT_EQ(db->engine().damagedDocuments(), (std::set<QString>{"events/b"}));
  EXPECT_EQ(codeOf([&] { waitFor(db->doc("events/b").get()); }), "internal");
  // Overwriting it mends it.
  waitFor(db->doc("events/b").set({{"n", 2}}));
  EXPECT_EQ(idsOf(waitFor(db->collection("events").get())), QStringList({"a", "b", "c"}));
  EXPECT_TRUE(db->engine().damagedDocuments().empty());
}

TEST(WellFormedTextTest, LoneSurrogatesAreRefusedNeverReplaced) {
  auto db = testing::openTrusted();
  const QString high = QString(QChar(0xD800));
  const QString low = QString(QChar(0xDC00));
  // Distinct ids that UTF-8 conversion would turn into one document.
  for (const QString& id :
       {QStringLiteral("a") + high, QStringLiteral("a") + low, high + QStringLiteral("b"), low + high}) {
    EXPECT_EQ(codeOf([&] { db->doc("users/" + id); }), "invalid-argument");
    EXPECT_EQ(codeOf([&] { db->collection("users").doc(id); }), "invalid-argument");
    EXPECT_EQ(codeOf([&] { db->collection(id); }), "invalid-argument");
    EXPECT_EQ(codeOf([&] { waitFor(db->doc("users/u").set({{id, 1}})); }), "invalid-argument");
    EXPECT_EQ(codeOf([&] { waitFor(db->doc("users/u").set({{"name", id}})); }), "invalid-argument");
    EXPECT_EQ(codeOf([&] { waitFor(db->doc("users/u").set({{"tags", Array{Value(id)}}})); }), "invalid-argument");
    EXPECT_EQ(codeOf([&] { waitFor(db->doc("users/u").set({{"m", Map{{"k", Map{{id, 1}}}}}})); }), "invalid-argument");
    EXPECT_EQ(codeOf([&] { FieldPath(QStringList{"a", id}); }), "invalid-argument");
    EXPECT_EQ(codeOf([&] { waitFor(db->collection("users").where("name", FilterOp::Equal, id).get()); }),
              "invalid-argument");
  }
  waitFor(db->doc("users/u").set({{"name", "x"}}));
  EXPECT_EQ(codeOf([&] {
              waitFor(db->doc("users/u").update({{"name", FieldValue::arrayUnion({Value(high)})}}));
            }),
            "invalid-argument");
  // A whole pair is fine, as everywhere.
  const QString emoji = QString::fromUtf8("\xF0\x9F\x91\x8D");
  EXPECT_EQ(codeOf([&] { waitFor(db->doc("users/" + emoji).set({{emoji, emoji}})); }), "ok");
  EXPECT_EQ(waitFor(db->doc("users/" + emoji).get()).data(), (Map{{emoji, emoji}}));
  EXPECT_EQ(waitFor(db->doc("users/u").get()).data(), (Map{{"name", "x"}}));
}

TEST(StoreFileTest, TheStoreAndItsWalAndShmAreOwnerOnly) {
  QTemporaryDir dir;
  const QString file = dir.filePath("store.sqlite");
  const mode_t previous = ::umask(0022);
  {
    auto db = testing::openTrusted(file);
    waitFor(db->doc("users/u").set({{"name", "x"}}));
    for (const char* suffix : {"", "-wal", "-shm"}) EXPECT_EQ(modeOf(file + suffix), 0600) << suffix;
  }
  // A file left readable by an earlier version is narrowed on open.
  ::chmod(file.toLocal8Bit().constData(), 0644);
  {
    auto db = testing::openTrusted(file);
    waitFor(db->doc("users/v").set({{"name", "y"}}));
    for (const char* suffix : {"", "-wal", "-shm"}) EXPECT_EQ(modeOf(file + suffix), 0600) << suffix;
  }
  ::umask(previous);
}

}  // namespace
}  // namespace qv::platform::docdb

namespace qv::platform::docdb {
namespace {

// Found by the fuzzer: search text with a lone surrogate made the word
// pattern fail, so quotes and a NUL reached the text index ("internal").
TEST(HostileSearchTest, TextThatIsNotWellFormedIsJustWords) {
  auto db = testing::openTrusted();
  db->declareSearchIndex("messages", {"text"});
  waitFor(db->doc("teams/t/messages/m").set({{"text", "practice friday"}}));
  const QString hostile = QStringLiteral("practice ") + QChar(0xD800) + QStringLiteral("\" OR ") + QChar(0) +
                          QStringLiteral(" friday") + QChar(0xDC00);
  std::vector<PipelineResult> rows;
  EXPECT_EQ(codeOf([&] {
              rows = waitFor(db->pipeline().collection("teams/t/messages").search({hostile, 5}).execute());
            }),
            "ok");
  EXPECT_TRUE(rows.empty()) << "\"OR\" is a word the message lacks";
  const QString words = QStringLiteral("practice") + QChar(0xD800) + QStringLiteral("friday");
  EXPECT_EQ(waitFor(db->pipeline().collection("teams/t/messages").search({words, 5}).execute()).size(), 1u);
}

}  // namespace
}  // namespace qv::platform::docdb
