#include <sqlite3.h>

#include <QTemporaryDir>

#include "platform/docdb/docdb_fixture.h"
#include "platform/docdb/typed.h"

namespace qv::platform::docdb {
namespace {

using testing::waitFor;

TEST(PersistenceTest, DataIndexesAndTextIndexSurviveReopen) {
  QTemporaryDir dir;
  const QString file = dir.filePath("local.sqlite");
  {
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
  db->declareIndex("events", "team");
  db->declareSearchIndex("messages", {"text"});
  EXPECT_EQ(waitFor(db->collection("events").where("team", FilterOp::Equal, "t1").get()).size(), 1u);
  EXPECT_EQ(waitFor(db->pipeline().collection("teams/t1/messages").search({"old", 5}).execute()).size(), 1u);
}

// Stores written before the group index left top-level documents out had
// one index over every document.
TEST(PersistenceTest, StoreWithTheEarlierGroupIndexOpensAndAnswersGroupQueries) {
  QTemporaryDir dir;
  const QString file = dir.filePath("local.sqlite");
  {
    auto db = testing::openTrusted(file);
    waitFor(db->doc("members/m0").set({{"role", "coach"}}));
    waitFor(db->doc("teams/t1/members/m1").set({{"role", "coach"}}));
  }
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &raw), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(raw,
                         "DROP INDEX docdb_documents_nested_grp;"
                         "CREATE INDEX docdb_documents_grp ON docdb_documents(grp);"
                         "INSERT INTO docdb_documents(parent, id, grp, data) "
                         "SELECT 'teams/t2/members', 'm2', 'members', data FROM docdb_documents WHERE id = 'm1';",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(raw);

  auto db = testing::openTrusted(file);
  const auto coaches = waitFor(db->collectionGroup("members").where("role", FilterOp::Equal, "coach").get());
  QStringList paths;
  for (const auto& doc : coaches.docs()) paths.append(doc.reference().path());
  paths.sort();
  EXPECT_EQ(paths, QStringList({"members/m0", "teams/t1/members/m1", "teams/t2/members/m2"}));
  waitFor(db->doc("teams/t3/members/m3").set({{"role", "coach"}}));
  EXPECT_EQ(waitFor(db->collectionGroup("members").get()).size(), 4u);
}

TEST(PersistenceTest, UnopenableFileFailsUnavailable) {
  DatabaseOptions options;
  options.file = "/nonexistent-folder/x/db.sqlite";
  EXPECT_EQ(testing::codeOf([&] { Database::open(options); }), "unavailable");
}

TEST(InstanceTest, SameAppAndIdGiveTheSameInstance) {
  const DatabaseOptions options;
  auto first = Database::instance("instance-test", Database::kAppDatabaseId, options);
  EXPECT_EQ(first, Database::instance("instance-test", Database::kAppDatabaseId, options));
  EXPECT_EQ(first->databaseId(), "fernhollow");
  const auto other = Database::instance("instance-test", "other", options);
  EXPECT_NE(first, other);
  EXPECT_EQ(other->databaseId(), "other");
}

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
