/*
 * Checks what a database file keeps when it is closed and opened again, how files in older layouts
 * are brought up to date, and how instances and record converters behave. The layout tests build
 * or rewrite a file through the plain SQLite API, open it through Database, compare answers with
 * what was stored or answered before, and then read the tables directly with storedColumn.
 * Database handles and raw connections are kept in blocks of their own, so that one is released
 * before the other takes over the file.
 */
#include <sqlite3.h>

#include <QTemporaryDir>
#include <map>

#include "platform/docdb/docdb_fixture.h"
#include "platform/docdb/encoding.h"
#include "platform/docdb/resource_path.h"
#include "platform/docdb/typed.h"

namespace qv::platform::docdb {
namespace {

using testing::waitFor;

TEST(PersistenceTest, DataIndexesAndTextIndexSurviveReopen) {
  QTemporaryDir dir;
  const QString file = dir.filePath("local.sqlite");
  {
    // This handle goes away at the end of the block, so the reads further down come from the file
    // and not from anything held in memory.
    auto db = testing::openTrusted(file);
    db->declareIndex("events", "team");
    db->declareSearchIndex("messages", {"text"});
    waitFor(db->doc("teams/t1").set({{"name", "Owls"}, {"at", Timestamp{1, 500}}}));
    waitFor(db->doc("events/e1").set({{"team", "t1"}}));
    waitFor(db->doc("teams/t1/messages/m1").set({{"text", "hello there"}}));
  }
  auto db = testing::openTrusted(file);
  db->declareIndex("events", "team");
  db->declareSearchIndex("messages", {"text"});
  EXPECT_EQ(waitFor(db->doc("teams/t1").get()).data(), (Map{{"name", "Owls"}, {"at", Timestamp{1, 500}}}));
  EXPECT_EQ(waitFor(db->collection("events").where("team", FilterOp::Equal, "t1").get()).size(), 1u);
  EXPECT_EQ(waitFor(db->pipeline().collection("teams/t1/messages").search({"hello", 5}).execute()).size(), 1u);
}

TEST(PersistenceTest, IndexDeclaredAfterWritesCoversOldDocuments) {
  QTemporaryDir dir;
  auto db = testing::openTrusted(dir.filePath("local.sqlite"));
  waitFor(db->doc("events/e1").set({{"team", "t1"}}));
  waitFor(db->doc("teams/t1/messages/m1").set({{"text", "old words"}}));
  // Both indexes are declared after the documents were written, so the two queries find them only
  // if declaring also takes in what is already stored.
  db->declareIndex("events", "team");
  db->declareSearchIndex("messages", {"text"});
  EXPECT_EQ(waitFor(db->collection("events").where("team", FilterOp::Equal, "t1").get()).size(), 1u);
  EXPECT_EQ(waitFor(db->pipeline().collection("teams/t1/messages").search({"old", 5}).execute()).size(), 1u);
}

// Declared ahead of its definition because the two tests that follow need it.
QByteArray storedColumn(const QString& file, const char* sql);

// A version 1 store's text index rows keep no word counts: its matches rank
// by the index's own lengths, as the rows written since by their counts.
TEST(PersistenceTest, AVersionOneStoreRanksItsMatchesAsBefore) {
  QTemporaryDir dir;
  const QString file = dir.filePath("local.sqlite");
  // Gives the ids in rank order, without sorting them, since the order is what the test compares.
  const auto ranked = [](const std::shared_ptr<Database>& db) {
    QStringList ids;
    for (const PipelineResult& result :
         waitFor(db->pipeline().collection("teams/t1/messages").search({"cones", 10}).execute()))
      ids.append(result.reference->id());
    return ids;
  };
  QStringList before;
  {
    auto db = testing::openTrusted(file);
    db->declareSearchIndex("messages", {"text"});
    waitFor(db->doc("teams/t1/messages/long").set({{"text", "bring the cones and the bibs and the balls"}}));
    waitFor(db->doc("teams/t1/messages/twice").set({{"text", "cones cones please"}}));
    waitFor(db->doc("teams/t1/messages/short").set({{"text", "cones"}}));
    before = ranked(db);
  }
  // "twice" has the word two times in three words, "short" once in one word and "long" once in
  // nine, so both frequency and length count in the rank.
  ASSERT_EQ(before, (QStringList{"twice", "short", "long"}));
  {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &raw), SQLITE_OK);
    // Takes the file back to version 1 by dropping the word counts and setting the version number
    // that the next open finds.
    ASSERT_EQ(sqlite3_exec(raw, "ALTER TABLE docdb_search_rows DROP COLUMN words; PRAGMA user_version = 1;", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(raw);
  }
  auto db = testing::openTrusted(file);
  db->declareSearchIndex("messages", {"text"});
  EXPECT_EQ(ranked(db), before);
  waitFor(db->doc("teams/t1/messages/new").set({{"text", "cones at six"}}));
  // "new" holds the word once in three words, so it belongs between "short" with one word and
  // "long" with nine. The row with a count and the rows without one must rank on the same scale
  // for that to hold.
  EXPECT_EQ(ranked(db), (QStringList{"twice", "short", "new", "long"}));
  // The three older rows still have no count: opening the store adds the column but does not fill
  // it in, and only the new row has a value.
  EXPECT_EQ(storedColumn(file, "SELECT count(*) FROM docdb_search_rows WHERE words IS NULL"), QByteArray("3"));
}

// A version 2 store numbered its text index rows in the order written, the
// threads' rows mixed: on opening, each thread's rows move to their own
// range, and every search answers as before.
TEST(PersistenceTest, AVersionTwoStoreSearchesEachThreadAsBefore) {
  QTemporaryDir dir;
  const QString file = dir.filePath("local.sqlite");
  const auto ranked = [](const std::shared_ptr<Database>& db, const QString& thread, const QString& words) {
    QStringList ids;
    for (const PipelineResult& result : waitFor(db->pipeline().collection(thread).search({words, 10}).execute()))
      ids.append(result.reference->id());
    return ids;
  };
  const QStringList threads{"teams/t1/messages", "teams/t2/messages"};
  std::map<QString, QStringList> before;
  {
    auto db = testing::openTrusted(file);
    db->declareSearchIndex("messages", {"text"});
    // Gives both threads the same four texts over two rounds, so a search that mixed the threads
    // up would return too many rows.
    for (int round = 0; round < 2; ++round) {
      for (const QString& thread : threads) {
        waitFor(db->collection(thread).add({{"text", "cones at the field"}}));
        waitFor(db->collection(thread).add({{"text", "cones cones"}}));
      }
    }
    for (const QString& thread : threads) {
      before[thread + " cones"] = ranked(db, thread, "cones");
      before[thread + " field"] = ranked(db, thread, "field");
    }
  }
  // Makes sure there is something to compare, because two empty lists would also be equal later
  // on.
  ASSERT_EQ(before["teams/t1/messages cones"].size(), 4u);
  {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &raw), SQLITE_OK);
    // Rebuilds the rows with the numbers 1 to 8. The remainder by 4294967296 is a row's position
    // within its thread, so sorting by it and then by parent makes the two threads alternate. Body
    // and row keep the same number in both tables, since they are joined on it. The scopes table
    // is dropped and the version set to 2, so that the next open has to move the rows. The
    // temporary table disappears with this connection.
    ASSERT_EQ(sqlite3_exec(raw,
                           "CREATE TEMP TABLE older AS SELECT row_number() OVER (ORDER BY r.rid % 4294967296, "
                           "r.parent) AS rid, r.path, r.parent, r.words, t.body FROM docdb_search_rows r JOIN "
                           "docdb_search t ON t.rowid = r.rid;"
                           "DELETE FROM docdb_search_rows; DELETE FROM docdb_search; DROP TABLE docdb_search_scopes;"
                           "INSERT INTO docdb_search_rows SELECT rid, path, parent, words FROM older;"
                           "INSERT INTO docdb_search(rowid, body) SELECT rid, body FROM older;"
                           "PRAGMA user_version = 2;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(raw);
  }
  // Eight rows numbered up to 8 confirm that the rewrite took effect before the store is opened.
  ASSERT_EQ(storedColumn(file, "SELECT max(rid) FROM docdb_search_rows"), QByteArray("8"));
  auto db = testing::openTrusted(file);
  db->declareSearchIndex("messages", {"text"});
  for (const QString& thread : threads) {
    EXPECT_EQ(ranked(db, thread, "cones"), before[thread + " cones"]);
    EXPECT_EQ(ranked(db, thread, "field"), before[thread + " field"]);
  }
  // A row written after the move must join its own thread: t1 goes from two matches for "field" to
  // three, and t2 stays at two.
  waitFor(db->doc("teams/t1/messages/late").set({{"text", "field cones"}}));
  EXPECT_EQ(ranked(db, "teams/t1/messages", "field").size(), 3u);
  EXPECT_EQ(ranked(db, "teams/t2/messages", "field").size(), 2u);
  EXPECT_EQ(storedColumn(file, "SELECT count(*) FROM docdb_search_rows WHERE rid < 4294967296"), QByteArray("0"));
  // The upper 32 bits of a row number tell the thread and the lower 32 bits the place in it. Two
  // threads therefore give two distinct upper parts, and no number stays below 4294967296.
  EXPECT_EQ(storedColumn(file, "SELECT count(DISTINCT rid >> 32) FROM docdb_search_rows"), QByteArray("2"));
}

// Stores before the group table kept each document's group in a column of
// its row, under an index of the nested documents or, earlier, of every one.
class OlderStoreTest : public ::testing::TestWithParam<const char*> {};

// Reads the first column of the first row through a connection of its own, as bytes. SQLite turns
// a number into text for this, so a count of 3 comes back as "3". The result is empty when there
// is no row, and also when the statement can't be prepared. The bytes are copied into value before
// finalize, which frees SQLite's own buffer.
QByteArray storedColumn(const QString& file, const char* sql) {
  sqlite3* raw = nullptr;
  sqlite3_open(file.toUtf8().constData(), &raw);
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(raw, sql, -1, &statement, nullptr);
  QByteArray value;
  if (sqlite3_step(statement) == SQLITE_ROW) {
    value = QByteArray(static_cast<const char*>(sqlite3_column_blob(statement, 0)), sqlite3_column_bytes(statement, 0));
  }
  sqlite3_finalize(statement);
  sqlite3_close(raw);
  return value;
}

TEST_P(OlderStoreTest, OpensWithItsDocumentsUnchangedAndAnswersGroupQueries) {
  QTemporaryDir dir;
  const QString file = dir.filePath("local.sqlite");
  // These bytes go into the file as they are and are compared with the column again after the
  // store has been opened and written to.
  const QByteArray stored = encoding::encodeMap(Map{{"role", "coach"}, {"at", Timestamp{1, 500}}});
  {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &raw), SQLITE_OK);
    const QByteArray schema = QByteArray(
                                  "CREATE TABLE docdb_documents(parent TEXT NOT NULL, id TEXT NOT NULL, grp TEXT NOT "
                                  "NULL, data BLOB NOT NULL, PRIMARY KEY(parent, id)) WITHOUT ROWID;") +
                              GetParam();
    ASSERT_EQ(sqlite3_exec(raw, schema.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(raw, "INSERT INTO docdb_documents VALUES(?1, ?2, 'members', ?3)", -1, &insert, nullptr);
    // The parent of "members/m0" is "members", the same as its group, so the partial index with
    // grp <> parent leaves it out. The group query must find it all the same.
    for (const char* path : {"members/m0", "teams/t1/members/m1", "teams/t2/members/m2"}) {
      const QByteArray parent = paths::parentOf(path).toUtf8();
      const QByteArray id = paths::lastSegment(path).toUtf8();
      // SQLITE_TRANSIENT makes SQLite take its own copy, which it needs because parent and id end
      // with this pass of the loop.
      sqlite3_bind_text(insert, 1, parent.constData(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(insert, 2, id.constData(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_blob(insert, 3, stored.constData(), int(stored.size()), SQLITE_TRANSIENT);
      ASSERT_EQ(sqlite3_step(insert), SQLITE_DONE);
      // A statement that has run must be reset before it can be bound and run for the next path.
      sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_close(raw);
  }
  auto groupPaths = [](const std::shared_ptr<Database>& db) {
    const auto coaches = waitFor(db->collectionGroup("members").where("role", FilterOp::Equal, "coach").get());
    QStringList found;
    for (const auto& doc : coaches.docs()) found.append(doc.reference().path());
    // Sorted so that the comparison does not depend on the order in which the query returns the
    // documents.
    found.sort();
    return found;
  };
  {
    auto db = testing::openTrusted(file);
    EXPECT_EQ(groupPaths(db), QStringList({"members/m0", "teams/t1/members/m1", "teams/t2/members/m2"}));
    EXPECT_EQ(waitFor(db->doc("teams/t1/members/m1").get()).data(),
              (Map{{"role", "coach"}, {"at", Timestamp{1, 500}}}));
    // One group member is added and one deleted, to show after reopening that later writes keep
    // the group lookup up to date too.
    waitFor(db->doc("teams/t3/members/m3").set({{"role", "coach"}}));
    waitFor(db->doc("teams/t2/members/m2").deleteDocument());
  }
  EXPECT_EQ(storedColumn(file, "SELECT data FROM docdb_documents WHERE id = 'm1'"), stored);
  // The grp column must be gone from the table, while m1's data, which no one wrote to, keeps its
  // exact bytes.
  EXPECT_EQ(storedColumn(file, "SELECT count(*) FROM pragma_table_info('docdb_documents') WHERE name = 'grp'"),
            QByteArray("0"));
  auto reopened = testing::openTrusted(file);
  EXPECT_EQ(groupPaths(reopened), QStringList({"members/m0", "teams/t1/members/m1", "teams/t3/members/m3"}));
}

// Runs the test once for each earlier index; the statement is appended to the table's schema.
INSTANTIATE_TEST_SUITE_P(
    GroupIndexes, OlderStoreTest,
    ::testing::Values("CREATE INDEX docdb_documents_nested_grp ON docdb_documents(grp) WHERE grp <> parent;",
                      "CREATE INDEX docdb_documents_grp ON docdb_documents(grp);"));

TEST(PersistenceTest, UnopenableFileFailsUnavailable) {
  DatabaseOptions options;
  // SQLite creates a missing file but not a missing folder, so this open has to fail.
  options.file = "/nonexistent-folder/x/db.sqlite";
  EXPECT_EQ(testing::codeOf([&] { Database::open(options); }), "unavailable");
}

TEST(InstanceTest, SameAppAndIdGiveTheSameInstance) {
  const DatabaseOptions options;
  auto first = Database::instance("instance-test", Database::kAppDatabaseId, options);
  // Compares the pointers: a second call with the same app and id hands out the existing instance,
  // while another id gets one of its own.
  EXPECT_EQ(first, Database::instance("instance-test", Database::kAppDatabaseId, options));
  EXPECT_EQ(first->databaseId(), "fernhollow");
  const auto other = Database::instance("instance-test", "other", options);
  EXPECT_NE(first, other);
  EXPECT_EQ(other->databaseId(), "other");
}

// The uid is taken from the document's id and the role from its data, so the converter writes only
// the role.
struct Member {
  QString uid;
  QString role;
};

TEST(ConverterTest, RepositoriesReadAndWriteRecords) {
  auto db = testing::openTrusted();
  const Converter<Member> converter{
      [](const DocumentSnapshot& s) {
        return Member{s.id(), s.get("role")->toString()};
      },
      [](const Member& m) {
        return Map{{"role", m.role}};
      },
  };
  auto members = db->collection("teams/t1/members").withConverter(converter);
  waitFor(members.doc("u1").set(Member{"u1", "coach"}));
  waitFor(members.doc("u2").set(Member{"u2", "player"}));
  EXPECT_EQ(waitFor(db->doc("teams/t1/members/u1").get()).data(), (Map{{"role", "coach"}}));
  EXPECT_EQ(waitFor(members.doc("u2").get()).data()->role, "player");
  // A document that does not exist gives an empty optional; the converter's result is not made up
  // from missing fields.
  EXPECT_FALSE(waitFor(members.doc("none").get()).data().has_value());
  const auto records = waitFor(members.where("role", FilterOp::Equal, "coach").get()).records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].uid, "u1");
  // A document that fails its conversion fails the whole read.
  waitFor(db->doc("teams/t1/members/u3").set({{"role", 7}}));
  EXPECT_EQ(testing::codeOf([&] { waitFor(members.get()).records(); }), "invalid-argument");
}

}  // namespace
}  // namespace qv::platform::docdb
