/*
 * Exercises records end to end through a sample type that mixes the kinds of field a record can
 * hold: key, enumerations, optionals, list, nested map, numbers and a nested record. Most cases
 * start from the smallest readable document, change one stored value and check either the
 * resulting record or the error raised. The last test covers the timestamp converters directly,
 * including the edges of the stored range.
 */
#include "core/records/record.h"

#include <gtest/gtest.h>

#include <unordered_set>

#include "core/records/timestamp_converter.h"

namespace qv::core {
namespace {

namespace docdb = platform::docdb;

QV_ENUM(SampleRole, coach, admin, captain, player);
QV_ENUM(SampleKind, game, practice);

struct SampleJersey {
  QString shirtHex = QStringLiteral("#F5F1E6");
  QV_RECORD(SampleJersey, QV_F(shirtHex).orDefault())
};

struct SampleMember {
  QString uid;
  QString displayName;
  SampleRole role = SampleRole::player;
  std::optional<SampleKind> kind;
  // The initializer does not make this field optional in storage: without whenAbsent or
  // orDefault() a missing value fails the read.
  SampleKind requiredKind = SampleKind::game;
  std::optional<DateTime> joinedAt;
  QList<QString> tags;
  std::map<QString, QList<QString>> reactions;
  bool active = true;
  int number = 0;
  double rating = 0;
  std::optional<SampleJersey> jersey;
  // Each way of treating an absent field appears here: key, whenAbsent, orDefault(), optional,
  // empty list or map, and plainly required.
  QV_RECORD(SampleMember, QV_KEY(uid), QV_F(displayName),
            QV_F(role).whenAbsent(SampleRole::player).whenUnknown(SampleRole::player), QV_F(kind), QV_F(requiredKind),
            QV_F(joinedAt), QV_F(tags), QV_F(reactions), QV_F(active).orDefault(), QV_F(number).orDefault(),
            QV_F(rating).orDefault(), QV_F(jersey))
};

// Holds just the two fields with no fallback, displayName and requiredKind; dropping either would
// make every read built on it fail.
docdb::Map minimalData() {
  return docdb::Map{{QStringLiteral("displayName"), "Ann"}, {QStringLiteral("requiredKind"), "practice"}};
}

TEST(RecordTest, ReadingAppliesDefaultsAndTakesTheKeyFromTheDocumentId) {
  const auto member = fromData<SampleMember>(minimalData(), QStringLiteral("doc-7"));
  EXPECT_EQ(member.uid, QStringLiteral("doc-7"));
  EXPECT_EQ(member.role, SampleRole::player);
  EXPECT_EQ(member.kind, std::nullopt);
  EXPECT_EQ(member.requiredKind, SampleKind::practice);
  EXPECT_TRUE(member.tags.isEmpty());
  EXPECT_TRUE(member.active);
  EXPECT_FALSE(member.joinedAt.has_value());
}

TEST(RecordTest, WritingDropsTheKeyAndWritesAbsentOptionalsAsNull) {
  SampleMember member = fromData<SampleMember>(minimalData(), QStringLiteral("u1"));
  // 1.5 s before the epoch shows the floor: -2 s plus 500,000,000 ns, where rounding toward zero
  // would give -1 s and a negative remainder.
  member.joinedAt = DateTime::fromMicrosecondsSinceEpoch(-1'500'000);
  const docdb::Map data = toData(member);
  EXPECT_EQ(data.count(QStringLiteral("uid")), 0u);
  EXPECT_TRUE(data.at(QStringLiteral("kind")).isNull());
  EXPECT_EQ(data.at(QStringLiteral("role")), docdb::Value("player"));
  const docdb::Timestamp stamp = data.at(QStringLiteral("joinedAt")).toTimestamp();
  EXPECT_EQ(stamp.seconds, -2);
  EXPECT_EQ(stamp.nanoseconds, 500'000'000);
  // Equality covers the key too, so the round trip holds only because the same document id is
  // passed again.
  EXPECT_EQ(fromData<SampleMember>(data, QStringLiteral("u1")), member);
}

TEST(RecordTest, EnumerationReadErrorsNameTheSupportedValues) {
  struct Case {
    const char* field;
    docdb::Value stored;
    const char* message;
  };
  // An optional enumeration accepts null but not an unknown name, so "match" fails for kind. A
  // null requiredKind takes the missing-value path, which has its own message.
  const Case cases[] = {
      {"kind", "match", "`match` is not one of the supported values: game, practice"},
      {"requiredKind", nullptr, "A value must be provided. Supported values: game, practice"},
      {"requiredKind", "scrimmage", "`scrimmage` is not one of the supported values: game, practice"},
  };
  for (const Case& c : cases) {
    docdb::Map data = minimalData();
    data[QString::fromLatin1(c.field)] = c.stored;
    try {
      // Without a document id the key is simply left at its default, so the errors caught here
      // come from the changed field alone.
      fromData<SampleMember>(data);
      ADD_FAILURE() << c.field << " read without error";
    } catch (const ArgumentError& e) {
      EXPECT_EQ(e.message(), QString::fromLatin1(c.message));
    }
  }
  docdb::Map data = minimalData();
  data[QStringLiteral("role")] = "owner";  // the field's catch-all
  EXPECT_EQ(fromData<SampleMember>(data).role, SampleRole::player);
}

TEST(RecordTest, WrongTypesAndMissingRequiredFieldsFailTheRead) {
  // Null in displayName counts as missing, and the 3 inside tags fails the whole list. No text is
  // converted to a time or a flag.
  const std::pair<const char*, docdb::Value> cases[] = {
      {"displayName", 12},        {"displayName", nullptr}, {"tags", docdb::Array{"a", 3}},
      {"joinedAt", "2026-01-01"}, {"active", "yes"},
  };
  for (const auto& [fieldName, stored] : cases) {
    docdb::Map data = minimalData();
    data[QString::fromLatin1(fieldName)] = stored;
    EXPECT_THROW(fromData<SampleMember>(data), TypeError) << fieldName;
  }
  docdb::Map data = minimalData();
  // Numbers cross over in both directions: a decimal read into an int loses its fraction, and a
  // whole number is accepted for a double.
  data[QStringLiteral("number")] = 12.9;
  data[QStringLiteral("rating")] = 4;
  const auto member = fromData<SampleMember>(data);
  EXPECT_EQ(member.number, 12);
  EXPECT_DOUBLE_EQ(member.rating, 4.0);
}

TEST(RecordTest, PrintedFormEqualityHashAndCopyWith) {
  SampleMember member = fromData<SampleMember>(minimalData(), QStringLiteral("u1"));
  member.tags = {QStringLiteral("a"), QStringLiteral("b")};
  member.rating = 2;
  member.reactions[QStringLiteral("👍")] = {QStringLiteral("u2")};
  member.jersey = SampleJersey{};
  // Fields print in the order QV_RECORD lists them, and the key is included although it is never
  // stored. The whole rating 2 prints as 2.0 to show it is a double.
  EXPECT_EQ(printRecord(member),
            QStringLiteral("SampleMember(uid: u1, displayName: Ann, role: SampleRole.player, kind: null, "
                           "requiredKind: SampleKind.practice, joinedAt: null, tags: [a, b], reactions: {👍: [u2]}, "
                           "active: true, number: 0, rating: 2.0, jersey: SampleJersey(shirtHex: #F5F1E6))"));

  const SampleMember renamed = member.with(&SampleMember::displayName, QStringLiteral("Bea"));
  EXPECT_EQ(renamed.displayName, QStringLiteral("Bea"));
  EXPECT_EQ(member.displayName, QStringLiteral("Ann"));
  EXPECT_NE(renamed, member);
  // Changing the name back restores equality, which shows that with() touches only the named
  // member.
  EXPECT_EQ(renamed.with(&SampleMember::displayName, QStringLiteral("Ann")), member);

  SampleMember reordered = member;
  reordered.tags = {QStringLiteral("b"), QStringLiteral("a")};
  EXPECT_NE(reordered, member);  // lists compare element by element, in order
  // The second member is a duplicate by hash and by ==, so three insertions leave two entries.
  std::unordered_set<SampleMember> set{member, renamed, member};
  EXPECT_EQ(set.size(), 2u);
  EXPECT_EQ(hashRecord(member), hashRecord(SampleMember(member)));
}

TEST(TimestampConverterTest, SplitsWithTheFloorAndKeepsMicroseconds) {
  EXPECT_FALSE(timestampToJson(std::nullopt).has_value());
  EXPECT_FALSE(timestampFromJson(std::nullopt).has_value());
  const auto before = timestampToJson(DateTime::fromMicrosecondsSinceEpoch(-1'500'000));
  EXPECT_EQ(before->seconds, -2);
  EXPECT_EQ(before->nanoseconds, 500'000'000);
  // Of 123,456,999 ns the last 999 fall below a microsecond and are dropped, not rounded up.
  const auto read = timestampFromJson(docdb::Timestamp{1'700'000'000, 123'456'999});
  EXPECT_EQ(read->microsecondsSinceEpoch(), 1'700'000'000'123'456);
  // One second past the last stored second, then one second before the first; the final check
  // takes the very last microsecond, which must still pass.
  EXPECT_THROW(timestampToJson(DateTime::fromMicrosecondsSinceEpoch(253402300800LL * 1'000'000)), ArgumentError);
  EXPECT_THROW(timestampToJson(DateTime::fromMicrosecondsSinceEpoch(-62135596801LL * 1'000'000)), ArgumentError);
  EXPECT_NO_THROW(timestampToJson(DateTime::fromMicrosecondsSinceEpoch(253402300799LL * 1'000'000 + 999'999)));
}

}  // namespace
}  // namespace qv::core
