// The e-mail check is the pattern "^[^@\s]+@[^@\s]+\.[^@\s]+$" over the
// trimmed text, read in one pass; the table holds it to the pattern.
#include "features/import/models/player_import_row.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

namespace qv::importing {
namespace {

// The expected answers come from the pattern itself, so a new text can be added without working
// out its result.
TEST(PlayerImportRowEmail, MatchesThePattern) {
  // The Unicode option lets \s match a no-break space, as QChar::isSpace does; without it the two
  // would disagree on that entry.
  const QRegularExpression pattern(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"),
                                   QRegularExpression::UseUnicodePropertiesOption);
  // Some literals are split after a hex escape because a following "c" would be read as another
  // hex digit.
  for (const char* text : {"a@b.c",
                           "  casey@example.com ",
                           "casey@example",
                           "@example.com",
                           "casey@.com",
                           "casey@example.",
                           "casey@@x.io",
                           "ca sey@x.io",
                           "casey@x..io",
                           "casey@x.io.",
                           "a@b.c.d",
                           "",
                           "@",
                           "a@.",
                           "a@b.",
                           "a.b@c",
                           "a.b@c.d",
                           "a@b\tc.d",
                           "a@b\xC2\xA0"
                           "c.d",
                           "j\xC3\xBCrgen@b\xC3\xBC"
                           "cher.de",
                           "\xF0\x9F\x98\x80@x.io",
                           "a@\xF0\x9F\x98\x80.x"}) {
    const QString email = QString::fromUtf8(text);
    // The pattern allows no outer blanks, so it gets the trimmed text that looksLikeEmail makes
    // for itself.
    EXPECT_EQ(looksLikeEmail(email), pattern.match(email.trimmed()).hasMatch()) << text;
  }
}

TEST(PlayerImportRowEmail, NamesCountCharactersNotUnits) {
  EXPECT_FALSE(isPlayerNameTooLong(QString(50, QLatin1Char('a'))));
  EXPECT_TRUE(isPlayerNameTooLong(QString(51, QLatin1Char('a'))));
  // Each face is one character but two UTF-16 units, so this name gets past the quick size test
  // and has to be counted.
  QString faces;
  for (int i = 0; i < 50; ++i) faces += QString::fromUtf8("\xF0\x9F\x98\x80");
  EXPECT_FALSE(isPlayerNameTooLong(QStringLiteral("  ") + faces + QStringLiteral(" "))) << "50 characters, 100 units";
  // One more letter makes 51 characters, just over the limit.
  EXPECT_TRUE(isPlayerNameTooLong(faces + QLatin1Char('a')));
}

}  // namespace
}  // namespace qv::importing
