/*
 * Pins the order of values, their encoding and equality keys, and the timestamp arithmetic. The
 * order tests call the comparison functions directly; the encoding tests go through encodeMap()
 * and decodeMap() or check exact bytes. EXPECT_EQ on values uses the database's own equality, in
 * which 1 equals 1.0, so a test that cares about the number type must check type() as well.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/docdb/encoding.h"
#include "platform/docdb/error.h"
#include "platform/docdb/value.h"

namespace qv::platform::docdb {
namespace {

TEST(ValueOrderTest, CrossTypeOrderIsNullBoolNumberTimestampStringBytesArrayMap) {
  // Strictly ascending, so a new value must go exactly where it sorts; an equal neighbour such as
  // 2 and 2.0 would fail the loop below.
  const std::vector<Value> ascending = {
      Value(),
      Value(false),
      Value(true),
      Value(std::nan("")),
      Value(-std::numeric_limits<double>::infinity()),
      Value(-5),
      Value(1.5),
      Value(2),
      Value(Timestamp{-2, 500'000'000}),
      Value(Timestamp{0, 0}),
      Value(""),
      Value("a"),
      Value("b"),
      Value::bytes(QByteArray("\x00", 1)),
      Value(Array{}),
      Value(Array{Value(1)}),
      Value(Map{}),
      Value(Map{{"a", Value(1)}}),
  };
  for (size_t i = 0; i + 1 < ascending.size(); ++i) {
    // Neighbours are compared in both directions, which also catches a comparison that is not
    // antisymmetric.
    EXPECT_LT(compareValues(ascending[i], ascending[i + 1]), 0) << "at " << i;
    EXPECT_GT(compareValues(ascending[i + 1], ascending[i]), 0) << "at " << i;
  }
}

TEST(ValueOrderTest, IntegersAndDoublesCompareAsNumbers) {
  EXPECT_EQ(Value(1), Value(1.0));
  EXPECT_LT(compareValues(Value(1), Value(1.5)), 0);
  EXPECT_GT(compareValues(Value(2), Value(1.5)), 0);
  // A double cannot hold 2^53 + 1; the integer must still compare above it.
  EXPECT_GT(compareValues(Value(qint64(9007199254740993)), Value(9007199254740992.0)), 0);
  EXPECT_EQ(Value(std::nan("")), Value(std::nan("")));
  // Null and false have different ranks, so neither stands in for the other.
  EXPECT_FALSE(Value() == Value(false));
}

TEST(ValueOrderTest, StringsOrderByCodePoint) {
  // U+FF5E (one UTF-16 unit) comes before U+1F600 (a surrogate pair).
  EXPECT_LT(compareStrings(QString::fromUtf8("\xEF\xBD\x9E"), QString::fromUtf8("\xF0\x9F\x98\x80")), 0);
  // A string that is a prefix of another sorts first.
  EXPECT_LT(compareStrings(QStringLiteral("ab"), QStringLiteral("abc")), 0);
}

TEST(ValueTest, TypedReadOfAnotherTypeFailsInvalidArgument) {
  try {
    (void)Value(3).toString();
    // Reached only when toString() returned instead of throwing.
    FAIL();
  } catch (const DocDbError& error) {
    EXPECT_EQ(error.code(), ErrorCode::InvalidArgument);
  }
  EXPECT_DOUBLE_EQ(Value(3).toDouble(), 3.0);
}

TEST(EncodingTest, RoundTripsEveryType) {
  const Map data = {
      {"null", Value()},
      {"bool", Value(true)},
      {"int", Value(std::numeric_limits<qint64>::min())},
      {"double", Value(-0.25)},
      {"time", Value(Timestamp{-62135596800, 999'999'999})},
      {"text", Value(QString::fromUtf8("h\xC3\xA9llo \xF0\x9F\x98\x80"))},
      {"bytes", Value::bytes(QByteArray("\x00\xff", 2))},
      {"list", Value(Array{Value(1), Value("x"), Value(Array{})})},
      {"map", Value(Map{{"inner.key", Value(Map{{"deep", Value(2.5)}})}})},
  };
  const Map decoded = encoding::decodeMap(encoding::encodeMap(data));
  EXPECT_EQ(decoded, data);
  // The map comparison above would accept an integer that came back as an equal double, so the
  // types are checked separately.
  EXPECT_EQ(decoded.at("int").type(), ValueType::Integer);
  EXPECT_EQ(decoded.at("double").type(), ValueType::Double);
}

// Stored documents keep their bytes: a text is the length and bytes that
// QString::toUtf8() gives, for keys and values alike.
TEST(EncodingTest, TextsAreStoredAsTheirUtf8) {
  const QString texts[] = {
      QString(),
      QStringLiteral("plain ascii"),
      QString::fromUtf8("caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"),
      QString(400, QChar(0x00E9)),                   // a length over one varint byte
      QString(QChar(0xD83D)),                        // a lone high surrogate at the end
      QString(QChar(0xDE00)) + QLatin1Char('x'),     // a lone low surrogate
      QString(QChar(0xD83D)) + QLatin1String("ab"),  // a high surrogate before plain text
  };
  // Writes the length seven bits at a time, lowest first, with the top bit set while more follow.
  // The 400 two-byte characters make 800 bytes, whose length is written as 0xA0 0x06.
  auto withLength = [](const QByteArray& bytes) {
    QByteArray out;
    quint64 n = static_cast<quint64>(bytes.size());
    while (n >= 0x80) {
      out.append(static_cast<char>((n & 0x7F) | 0x80));
      n >>= 7;
    }
    out.append(static_cast<char>(n));
    return out + bytes;
  };
  for (const QString& text : texts) {
    // The same text serves as key and value, so both places must encode it alike, including the
    // lone surrogates that toUtf8() replaces.
    const QByteArray expected =
        QByteArray(1, 1) + withLength(text.toUtf8()) + QByteArray(1, 6) + withLength(text.toUtf8());
    EXPECT_EQ(encoding::encodeMap(Map{{text, Value(text)}}), expected) << text.toStdString();
  }
}

TEST(EncodingTest, DamagedBytesFailInternal) {
  QByteArray bytes = encoding::encodeMap(Map{{"text", Value("hello")}});
  // Cuts into the text at the end: its stored length still says 5, but three bytes of "hello"
  // remain.
  bytes.chop(2);
  EXPECT_THROW(encoding::decodeMap(bytes), DocDbError);
}

TEST(EncodingTest, EqualityKeyIsEqualForEqualNumbers) {
  // Values that compare equal must share a key, or an index lookup for 1 would miss a document
  // that stores 1.0.
  EXPECT_EQ(encoding::equalityKey(Value(1)), encoding::equalityKey(Value(1.0)));
  // Zero and negative zero have different bits as doubles but are equal as numbers, so their keys
  // must match too.
  EXPECT_EQ(encoding::equalityKey(Value(0)), encoding::equalityKey(Value(-0.0)));
  EXPECT_NE(encoding::equalityKey(Value(1)), encoding::equalityKey(Value(1.5)));
  EXPECT_NE(encoding::equalityKey(Value(1)), encoding::equalityKey(Value("1")));
}

TEST(TimestampTest, SplitsWithTheFloorAndKeepsMicroseconds) {
  EXPECT_EQ(Timestamp::fromMicroseconds(-1'500'000), (Timestamp{-2, 500'000'000}));
  // The 999 nanoseconds are less than a microsecond and vanish: 999 / 1000 is 0 in integer
  // division.
  EXPECT_EQ((Timestamp{1, 999}).toMicroseconds(), 1'000'000);
  // The way back from the floor split: -2,000,000 + 500,000 restores -1,500,000.
  EXPECT_EQ((Timestamp{-2, 500'000'000}).toMicroseconds(), -1'500'000);
}

}  // namespace
}  // namespace qv::platform::docdb
