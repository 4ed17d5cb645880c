/*
 * Runs pipelines against a small set of documents and checks their counts, their text search and
 * their refusals. The fixture declares the text index first and then writes replies, the messages
 * of one team and one message of another conversation. The search helper returns sorted ids, so
 * these tests check which messages match and not how they rank.
 */
#include "platform/docdb/docdb_fixture.h"

namespace qv::platform::docdb {
namespace {

using testing::codeOf;
using testing::waitFor;

class PipelineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    db->declareSearchIndex("messages", {"text"});
    const QStringList statuses = {"going", "going", "maybe", "notGoing", "going"};
    for (int i = 0; i < statuses.size(); ++i) {
      waitFor(db->doc(QStringLiteral("rsvps/u%1").arg(i)).set({{"status", statuses[i]}}));
    }
    // This reply has no status, so it adds to the count of all documents but to none of the counts
    // by status.
    waitFor(db->doc("rsvps/u9").set({{"other", 1}}));
    const QStringList texts = {"Practice moved to Friday", "friday's game is at noon", "Bring water",
                               "practice practice"};
    for (int i = 0; i < texts.size(); ++i) {
      waitFor(db->doc(QStringLiteral("teams/t1/messages/m%1").arg(i)).set({{"text", texts[i]}}));
    }
    // Also in a collection called messages and so under the same index, but with another parent:
    // no search of the team's messages may return it.
    waitFor(db->doc("conversations/c1/messages/x").set({{"text", "practice elsewhere"}}));
  }
  QStringList search(const QString& text, int limit = 50) {
    QStringList ids;
    const auto rows = waitFor(db->pipeline().collection("teams/t1/messages").search({text, limit}).execute());
    for (const auto& row : rows) ids.append(row.reference->id());
    ids.sort();
    return ids;
  }
  // Gives 1 for a match and null otherwise, because a count takes in every value that isn't null,
  // false included.
  static Expr statusIs(const char* value) {
    return Expr::conditional(Expr::equal(Expr::field("status"), Expr::constant(value)), Expr::constant(1),
                             Expr::constant(nullptr));
  }

  std::shared_ptr<Database> db = testing::openTrusted();
};

TEST_F(PipelineTest, CountsAndConditionalCounts) {
  const auto rows = waitFor(
      db->pipeline()
          .collection("rsvps")
          .aggregate({Aggregate::countAll("count"), Aggregate::count(statusIs("going"), "going"),
                      Aggregate::count(statusIs("maybe"), "maybe"), Aggregate::count(statusIs("nobody"), "none")})
          .execute());
  ASSERT_EQ(rows.size(), 1u);
  // Six replies in all: u0, u1 and u4 are going, u2 is maybe, u3 is notGoing and u9 has no status.
  // A status nobody has still gets its entry, with 0.
  EXPECT_EQ(rows[0].data, (Map{{"count", 6}, {"going", 3}, {"maybe", 1}, {"none", 0}}));
  const auto empty = waitFor(db->pipeline().collection("nothing").aggregate({Aggregate::countAll("count")}).execute());
  EXPECT_EQ(empty[0].data.at("count"), Value(0));
}

TEST_F(PipelineTest, SearchMatchesWholeWordsOfTheCollectionOnly) {
  EXPECT_EQ(search("practice"), QStringList({"m0", "m3"}));
  // Case does not matter, and the apostrophe in "friday's" ends a word, so m1 matches as well as
  // m0.
  EXPECT_EQ(search("FRIDAY"), QStringList({"m0", "m1"}));
  EXPECT_EQ(search("prac"), QStringList());
  // Several words must all appear: m3 has "practice" and m1 has "friday", but only m0 has both.
  EXPECT_EQ(search("practice friday"), QStringList({"m0"}));
  EXPECT_EQ(search("practice", 1).size(), 1);
  // Text without a word in it matches nothing and is not an error.
  EXPECT_EQ(search("   "), QStringList());
}

TEST_F(PipelineTest, HostileSearchTextIsJustWords) {
  const QStringList hostile = {
      "\"",
      "practice\" OR \"water",
      "practice OR water",
      "NEAR(practice water)",
      "text:practice",
      "prac*",
      "'; DROP TABLE docdb_documents; --",
      "practice) AND (",
      "^practice",
      "-practice",
      "{text}: water",
  };
  for (const QString& text : hostile) {
    // This loop only asks that no text raises an error; what such texts match is checked below it.
    EXPECT_EQ(codeOf([&] { search(text); }), "ok") << text.toStdString();
  }
  // Operators are plain words: "OR" must also appear, so nothing matches.
  EXPECT_EQ(search("practice OR water"), QStringList());
  EXPECT_EQ(search("practice\" OR \"water"), QStringList());
  // The four messages are still there after the text with DROP TABLE was searched for.
  EXPECT_EQ(waitFor(db->collection("teams/t1/messages").get()).size(), 4u);
}

TEST_F(PipelineTest, SearchFollowsWritesAndNeedsAnIndex) {
  waitFor(db->doc("teams/t1/messages/m2").update({{"text", "practice cancelled"}}));
  waitFor(db->doc("teams/t1/messages/m3").deleteDocument());
  // m2 is found by its new text and m3 is gone, so updates and deletions both reach the index.
  EXPECT_EQ(search("practice"), QStringList({"m0", "m2"}));
  EXPECT_EQ(codeOf([&] {
              waitFor(db->pipeline().collection("rsvps").search({"going", 5}).execute());
            }),
            "failed-precondition");
  EXPECT_EQ(
      codeOf([&] {
        // The collection rsvps has no text index either, but execute checks the order of stages
        // before it fetches anything, so the code is invalid-argument and not failed-precondition.
        waitFor(db->pipeline().collection("rsvps").aggregate({Aggregate::countAll("n")}).search({"x", 5}).execute());
      }),
      "invalid-argument");
}

}  // namespace
}  // namespace qv::platform::docdb
