#include <QRegularExpression>

#include "platform/docdb/docdb_fixture.h"

namespace qv::platform::docdb {
namespace {

using testing::codeOf;

TEST(PathTest, RefusesInvalidSegments) {
  auto db = testing::openTrusted();
  const QStringList badDocuments = {
      "",          "teams",          "teams//x",
      "teams/./x", "teams/../users", "teams/t1/",
      "/teams/t1", "teams/__id__",   "teams/" + QString(1501, QLatin1Char('a')),
  };
  for (const QString& path : badDocuments) {
    EXPECT_EQ(codeOf([&] { db->doc(path); }), "invalid-argument") << path.left(40).toStdString();
  }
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
  EXPECT_EQ(seen.size(), 200);
}

TEST(FieldPathTest, DottedStringsSplitAndSegmentListsDoNot) {
  EXPECT_EQ(FieldPath("a.b").segments(), QStringList({"a", "b"}));
  EXPECT_EQ((FieldPath{"reactions", "a.b c"}).segments(), QStringList({"reactions", "a.b c"}));
  EXPECT_THROW(FieldPath("a..b"), DocDbError);
  EXPECT_THROW(FieldPath(""), DocDbError);
}

}  // namespace
}  // namespace qv::platform::docdb
