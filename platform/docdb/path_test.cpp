/*
 * Checks how paths, ids and field paths are accepted, taken apart and ordered. Bad input is run
 * through codeOf, which gives the error code as text, or "ok" when nothing was thrown.
 */
#include <QRegularExpression>

#include "platform/docdb/docdb_fixture.h"
#include "platform/docdb/resource_path.h"

namespace qv::platform::docdb {
namespace {

using testing::codeOf;

TEST(PathTest, RefusesInvalidSegments) {
  auto db = testing::openTrusted();
  // A document path needs an even number of segments, so "teams" alone fails. A leading, trailing
  // or doubled slash leaves an empty segment and fails as well. The last entry is one character
  // over the 1500 accepted at the end of this test.
  const QStringList badDocuments = {
      "",          "teams",          "teams//x",
      "teams/./x", "teams/../users", "teams/t1/",
      "/teams/t1", "teams/__id__",   "teams/" + QString(1501, QLatin1Char('a')),
  };
  for (const QString& path : badDocuments) {
    EXPECT_EQ(codeOf([&] { db->doc(path); }), "invalid-argument") << path.left(40).toStdString();
  }
  // Two segments name a document, so they can't name a collection.
  EXPECT_EQ(codeOf([&] { db->collection("teams/t1"); }), "invalid-argument");
  // An id from outside may not reach into another collection.
  for (const QString& id : {QStringLiteral("a/b"), QStringLiteral(".."), QStringLiteral("")}) {
    EXPECT_EQ(codeOf([&] { db->collection("teams").doc(id); }), "invalid-argument") << id.toStdString();
  }
  EXPECT_EQ(codeOf([&] { db->doc("teams/t1").collection("members/../x"); }), "invalid-argument");
  EXPECT_EQ(codeOf([&] { db->doc("teams/" + QString(1500, QLatin1Char('a'))); }), "ok");
}

TEST(PathTest, ReferencesNavigate) {
  auto db = testing::openTrusted();
  const DocumentReference member = db->doc("teams/t1/members/u1");
  EXPECT_EQ(member.id(), "u1");
  EXPECT_EQ(member.parent().path(), "teams/t1/members");
  // A collection's parent is optional: a nested one has its document, a top-level one has nothing.
  EXPECT_EQ(member.parent().parent()->path(), "teams/t1");
  EXPECT_FALSE(db->collection("teams").parent().has_value());
  EXPECT_EQ(db->collection("teams").doc("t1").collection("seasons").path(), "teams/t1/seasons");
}

TEST(PathTest, GeneratedIdsAreTwentyAlphanumerics) {
  const QRegularExpression shape(QStringLiteral("^[A-Za-z0-9]{20}$"));
  QSet<QString> seen;
  for (int i = 0; i < 200; ++i) {
    const QString id = generateDocumentId();
    EXPECT_TRUE(shape.match(id).hasMatch()) << id.toStdString();
    seen.insert(id);
  }
  // A repeated id would leave the set smaller than 200.
  EXPECT_EQ(seen.size(), 200);
}

TEST(FieldPathTest, DottedStringsSplitAndSegmentListsDoNot) {
  EXPECT_EQ(FieldPath("a.b").segments(), QStringList({"a", "b"}));
  EXPECT_EQ((FieldPath{"reactions", "a.b c"}).segments(), QStringList({"reactions", "a.b c"}));
  // Two dots in a row would make an empty segment, as would an empty string.
  EXPECT_THROW(FieldPath("a..b"), DocDbError);
  EXPECT_THROW(FieldPath(""), DocDbError);
}

// The search ranks ties by their paths' UTF-8 bytes: the order must be the
// paths' own, through non-ASCII names, surrogate pairs and prefixes.
TEST(PathTest, PathsOrderTheSameAsTheirUtf8Forms) {
  // U+1F600 is the telling name: its UTF-16 form starts with 0xD83D, below U+E000 and U+FFFF,
  // while its UTF-8 form starts with 0xF0, above their 0xEE and 0xEF. Comparing plain UTF-16 units
  // would therefore misplace it. In "teams/t1/m" and "teams/t10" the slash, 0x2F, meets the digit
  // 0, 0x30.
  const QStringList names = {"a",        "a/b",     "a0",          "ab",      "aé",         "a\u00ff",
                             "a\u0800x", "a\uffff", "a\U0001F600", "a\uE000", "teams/t1/m", "teams/t10"};
  for (const QString& x : names) {
    for (const QString& y : names) {
      EXPECT_EQ(paths::compareUtf8(x.toUtf8(), y.toUtf8()), paths::compare(x, y))
          << x.toStdString() << " / " << y.toStdString();
    }
  }
}

}  // namespace
}  // namespace qv::platform::docdb
