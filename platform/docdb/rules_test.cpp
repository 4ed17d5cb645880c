#include "platform/docdb/docdb_fixture.h"

namespace qv::platform::docdb {
namespace {

using testing::codeOf;
using testing::Recorder;
using testing::settle;
using testing::waitFor;

// Sample rules: a user reads and writes only their own profile; team members
// read their team's messages and post only under their own uid.
class RulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DatabaseOptions options;
    options.identity = identity;
    db = Database::open(options);
    db->rules().allow("users/{uid}", {Access::Get, Access::Create, Access::Update},
                      [](const AccessRequest& r) { return r.uid && *r.uid == r.params.value("uid"); });
    auto member = [](const AccessRequest& r) {
      if (!r.uid) return false;
      const Map* data = r.stored ? r.stored : r.incoming;
      if (!data) return false;
      const auto members = data->find("members");
      if (members == data->end() || !members->second.asArray()) return false;
      const Array& uids = members->second.toArray();
      return std::find(uids.begin(), uids.end(), Value(*r.uid)) != uids.end();
    };
    db->rules().allow("teams/{teamId}/messages/{messageId}", {Access::Get, Access::List}, member);
    db->rules().allow("teams/{teamId}/messages/{messageId}", {Access::Create}, [member](const AccessRequest& r) {
      return member(r) && r.incoming->at("senderUid") == Value(*r.uid);
    });
    admin = db->trusted();
    waitFor(admin->doc("teams/t1/messages/m1").set({{"members", Array{Value("u1")}}, {"senderUid", "u1"}}));
  }

  std::shared_ptr<FixedIdentity> identity = std::make_shared<FixedIdentity>(QStringLiteral("u1"));
  std::shared_ptr<Database> db;
  std::shared_ptr<Database> admin;
};

TEST_F(RulesTest, AllowsWhatARuleAllowsAndDeniesTheRest) {
  EXPECT_EQ(codeOf([&] { waitFor(db->doc("users/u1").set({{"name", "Ana"}})); }), "ok");
  EXPECT_EQ(codeOf([&] { waitFor(db->doc("users/u1").get()); }), "ok");
  EXPECT_EQ(codeOf([&] { waitFor(db->doc("users/u2").get()); }), "permission-denied");
  EXPECT_EQ(codeOf([&] { waitFor(db->doc("users/u2").set({{"name", "x"}})); }), "permission-denied");
  // No rule allows deleting a profile or reading another collection.
  EXPECT_EQ(codeOf([&] { waitFor(db->doc("users/u1").deleteDocument()); }), "permission-denied");
  EXPECT_EQ(codeOf([&] { waitFor(db->doc("teams/t1").get()); }), "permission-denied");
  EXPECT_EQ(codeOf([&] { waitFor(db->collection("users").get()); }), "permission-denied");
  identity->setUid(std::nullopt);
  EXPECT_EQ(codeOf([&] { waitFor(db->doc("users/u1").get()); }), "permission-denied");
}

TEST_F(RulesTest, RulesSeeTheIncomingDataAndADeniedBatchWritesNothing) {
  const Map mine{{"members", Array{Value("u1")}}, {"senderUid", "u1"}};
  const Map forged{{"members", Array{Value("u1")}}, {"senderUid", "u2"}};
  EXPECT_EQ(codeOf([&] { waitFor(db->doc("teams/t1/messages/m2").set(mine)); }), "ok");
  WriteBatch batch = db->batch();
  batch.set(db->doc("teams/t1/messages/m3"), mine).set(db->doc("teams/t1/messages/m4"), forged);
  EXPECT_EQ(codeOf([&] { waitFor(batch.commit()); }), "permission-denied");
  EXPECT_FALSE(waitFor(admin->doc("teams/t1/messages/m3").get()).exists());
}

TEST_F(RulesTest, QueriesNeedEveryResultAllowed) {
  EXPECT_EQ(waitFor(db->collection("teams/t1/messages").get()).size(), 1u);
  waitFor(admin->doc("teams/t1/messages/secret").set({{"members", Array{Value("u9")}}}));
  EXPECT_EQ(codeOf([&] { waitFor(db->collection("teams/t1/messages").get()); }), "permission-denied");
  const Query own = db->collection("teams/t1/messages").where("members", FilterOp::ArrayContains, "u1");
  EXPECT_EQ(waitFor(own.get()).size(), 1u);
}

TEST_F(RulesTest, LiveQueryFailsWhenAccessIsLost) {
  const Query own = db->collection("teams/t1/messages").where("members", FilterOp::ArrayContains, "u1");
  Recorder<QuerySnapshot> r(own.snapshots());
  settle();
  ASSERT_EQ(r.values.size(), 1u);
  identity->setUid(QStringLiteral("u2"));
  settle();
  EXPECT_EQ(r.errors, QStringList({"permission-denied"}));
  waitFor(admin->doc("teams/t1/messages/m5").set({{"members", Array{Value("u1")}}}));
  settle();
  EXPECT_EQ(r.values.size(), 1u);

  Recorder<QuerySnapshot> denied(db->collection("users").snapshots());
  settle();
  EXPECT_EQ(denied.errors, QStringList({"permission-denied"}));
}

TEST_F(RulesTest, TrustedSessionBypassesRules) {
  EXPECT_EQ(codeOf([&] { waitFor(admin->doc("users/u2").set({{"name", "x"}})); }), "ok");
  EXPECT_EQ(waitFor(admin->collection("users").get()).size(), 1u);
}

TEST(RulePatternTest, WildcardsAndRecursiveMatches) {
  EXPECT_TRUE(pathMatches("teams/{t}/members/{u}", "teams/a/members/b"));
  EXPECT_FALSE(pathMatches("teams/{t}/members/{u}", "teams/a/members"));
  EXPECT_FALSE(pathMatches("teams/{t}", "teams/a/members/b"));
  EXPECT_TRUE(pathMatches("teams/{rest=**}", "teams/a/members/b"));
  EXPECT_FALSE(pathMatches("teams/{rest=**}", "users/a"));
}

TEST(FaultInjectionTest, FailsTheNextOperationsOnMatchingPaths) {
  auto db = testing::openTrusted();
  db->faults().failNext("teams/{t}/members/{u}", 2, ErrorCode::Unavailable);
  EXPECT_EQ(codeOf([&] { waitFor(db->doc("teams/a/members/u").set({{"x", 1}})); }), "unavailable");
  EXPECT_EQ(codeOf([&] { waitFor(db->doc("users/u").set({{"x", 1}})); }), "ok");
  EXPECT_EQ(codeOf([&] { waitFor(db->doc("teams/a/members/u").get()); }), "unavailable");
  EXPECT_EQ(codeOf([&] { waitFor(db->doc("teams/a/members/u").set({{"x", 1}})); }), "ok");

  db->faults().failNext("teams/{t}/members", 1, ErrorCode::PermissionDenied);
  Recorder<QuerySnapshot> r(db->collection("teams/a/members").snapshots());
  settle();
  EXPECT_EQ(r.errors, QStringList({"permission-denied"}));
  EXPECT_EQ(waitFor(db->collection("teams/a/members").get()).size(), 1u);
}

}  // namespace
}  // namespace qv::platform::docdb
