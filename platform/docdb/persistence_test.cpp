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
