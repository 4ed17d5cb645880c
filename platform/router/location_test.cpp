/*
 * Checks that queries survive writing and reading back, that typed queries parse as a user would
 * write them, and that path segments follow different rules from query values: one decoding, and
 * "+" left alone.
 */
#include "platform/router/location.h"

#include <gtest/gtest.h>

namespace qv::platform::router {
namespace {

TEST(LocationTest, QueryValuesSurviveARoundTrip) {
  // Each value holds something that breaks if encoding is skipped or done twice: separators, "+",
  // text outside ASCII, a nested location, a literal "%41" that must not come back as "A", and
  // nothing at all.
  const QStringList values{QStringLiteral("two words"),
                           QStringLiteral("a&b=c"),
                           QStringLiteral("1+1"),
                           QStringLiteral("Zürich 東京 🏐"),
                           QStringLiteral("/join?code=ABC123"),
                           QStringLiteral("%41 stays %41"),
                           QString()};
  for (const QString& value : values) {
    const Location location{QStringLiteral("/splash"),
                            {{QStringLiteral("from"), value}, {QStringLiteral("k&=+"), value}}};
    const QString text = location.toString();
    // Two parameters need exactly one separator; a second "&" would mean one from a value went out
    // unencoded.
    EXPECT_EQ(text.count(QLatin1Char('&')), 1) << text.toStdString();
    const Location back = Location::parse(text);
    EXPECT_EQ(back.path, QStringLiteral("/splash"));
    EXPECT_EQ(back.query, location.query) << text.toStdString();
  }
}

TEST(LocationTest, EncodesQueryValuesFully) {
  EXPECT_EQ((Location{QStringLiteral("/splash"), {{QStringLiteral("from"), QStringLiteral("/")}}}.toString()),
            QStringLiteral("/splash?from=%2F"));
  EXPECT_EQ(encodeComponent(QStringLiteral("a b+c")), QStringLiteral("a%20b%2Bc"));
}

TEST(LocationTest, ParsesTypedQueries) {
  // Covers a "+" for a space, a name without "=", a repeated name, of which the first value wins,
  // an empty value and a dropped fragment.
  const Location location = Location::parse(QStringLiteral("/join?code=A+B&flag&code=second&empty=#frag"));
  EXPECT_EQ(location.path, QStringLiteral("/join"));
  EXPECT_EQ(location.queryValue(QStringLiteral("code")), QStringLiteral("A B"));
  EXPECT_EQ(location.queryValue(QStringLiteral("flag")), QString());
  EXPECT_EQ(location.queryValue(QStringLiteral("empty")), QString());
  EXPECT_EQ(location.queryValue(QStringLiteral("absent")), std::nullopt);
  EXPECT_EQ(Location::parse(QStringLiteral("/teams")).query, QueryParameters());
}

TEST(LocationTest, PathSegmentsDecodeOnceAndKeepPlus) {
  EXPECT_EQ(decodePathSegment(QStringLiteral("a%2Fb")), QStringLiteral("a/b"));
  // "%25" decodes to "%", giving "%2F"; a second round would wrongly turn that into "/".
  EXPECT_EQ(decodePathSegment(QStringLiteral("%252F")), QStringLiteral("%2F"));
  EXPECT_EQ(decodePathSegment(QStringLiteral("1+1")), QStringLiteral("1+1"));
  EXPECT_EQ(decodePathSegment(QStringLiteral("%C3%BC")), QStringLiteral("ü"));
}

}  // namespace
}  // namespace qv::platform::router
