// What a caller learns from commits and deletes it may not make: nothing
// beyond what a document that was never there would answer.
#include "platform/docdb/docdb_fixture.h"
#include "platform/docdb/engine.h"
#include "platform/docdb/error.h"

namespace qv::platform::docdb {
namespace {

using testing::codeOf;
using testing::waitFor;

// dues/{uid} is readable by its owner only; scratch/{uid} is each caller's
// own; teams/{rest=**} may be deleted document by document by anyone signed in.
class HostileCallerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    db = Database::open(DatabaseOptions{});
    Rules& rules = db->rules();
    const auto owner = [](const AccessRequest& r) { return r.uid && *r.uid == r.params.value("uid"); };
    rules.allow("dues/{uid}", {Access::Get}, owner);
    rules.allow("scratch/{uid}", {Access::Get, Access::Create, Access::Update}, owner);
    rules.allow("teams/{rest=**}", {Access::Delete}, [](const AccessRequest& r) { return r.uid.has_value(); });
    admin = db->trusted();
    waitFor(admin->doc("dues/u1").set({{"paid", true}}));
  }

  // The outcome of u2's commit of its own scratch document, claiming to have
  // read `path` as `seen` (none: missing).
  QString commitReading(const QString& path, std::optional<Map> seen, std::optional<QString> uid = "u2") {
    std::vector<WriteOp> ops;
    ops.push_back(makeSetOp("scratch/" + uid.value_or("nobody"), {{"n", 1}}, SetOptions{}));
    const std::vector<ReadRecord> reads{ReadRecord{path, std::move(seen)}};
    return codeOf([&] { db->engine().commit(std::move(ops), Caller{false, uid}, reads); });
  }

  std::shared_ptr<Database> db;
  std::shared_ptr<Database> admin;
};

TEST_F(HostileCallerTest, ACommitsReadOfAnUnreadableDocumentAnswersAsOfOneNeverThere) {
  // Each guess about u1's dues answers as the same guess about a document
  // that was never written: the stored data shows through no answer.
  struct Guess {
    std::optional<Map> seen;
    const char* answer;
  };
  const std::vector<Guess> guesses{
      {std::nullopt, "ok"},
      {Map{{"paid", true}}, "aborted"},
      {Map{{"paid", false}}, "aborted"},
  };
  for (const Guess& guess : guesses) {
    EXPECT_EQ(commitReading("dues/u1", guess.seen), guess.answer);
    EXPECT_EQ(commitReading("dues/never", guess.seen), guess.answer);
    EXPECT_EQ(commitReading("dues/u1", guess.seen, std::nullopt), commitReading("dues/never", guess.seen, std::nullopt))
        << "signed out";
  }
  // The owner's own reads still guard its transactions.
  std::vector<WriteOp> ops;
  ops.push_back(makeSetOp("scratch/u1", {{"n", 1}}, SetOptions{}));
  const std::vector<ReadRecord> stale{ReadRecord{"dues/u1", std::nullopt}};
  EXPECT_EQ(codeOf([&] {
              db->engine().commit(std::move(ops), Caller{false, QStringLiteral("u1")}, stale);
            }),
            "aborted");
}

TEST_F(HostileCallerTest, ARecursiveDeleteIsDecidedBeforeTheSubtreeIsReadAndIsBounded) {
  for (int i = 0; i < 600; ++i) waitFor(admin->doc(QStringLiteral("teams/big/members/m%1").arg(i)).set({{"r", i}}));
  waitFor(admin->doc("teams/small").set({{"r", 1}}));
  // Every document may be deleted one by one, but no rule lets a caller
  // delete a subtree: refused at once, whatever it holds.
  for (const char* root : {"teams/big", "teams/small", "teams/none"}) {
    EXPECT_EQ(codeOf([&] {
                db->engine().recursiveDelete(root, Caller{false, QStringLiteral("u2")});
              }),
              "permission-denied")
        << root;
  }
  EXPECT_TRUE(waitFor(admin->doc("teams/big/members/m0").get()).exists());

  // Where a rule lets one, it removes at most 500 documents, or none.
  db->rules().allow("teams/{teamId}", {Access::DeleteTree}, [](const AccessRequest& r) { return r.uid.has_value(); });
  EXPECT_EQ(codeOf([&] {
              db->engine().recursiveDelete("teams/big", Caller{false, QStringLiteral("u2")});
            }),
            "invalid-argument");
  EXPECT_TRUE(waitFor(admin->doc("teams/big/members/m599").get()).exists());
  EXPECT_EQ(codeOf([&] { db->engine().recursiveDelete("teams/small", Caller{false, QStringLiteral("u2")}); }), "ok");
  EXPECT_FALSE(waitFor(admin->doc("teams/small").get()).exists());
  // The backend's own deletes are not bounded.
  db->engine().recursiveDelete("teams/big", Caller{true, std::nullopt});
  EXPECT_FALSE(waitFor(admin->doc("teams/big/members/m599").get()).exists());
}

}  // namespace
}  // namespace qv::platform::docdb
