/*
 * Checks which return targets pass and that a refused one leaves the query empty.
 */
#include "features/accounts/models/reset_redirect.h"

#include <gtest/gtest.h>

namespace qv::accounts {
namespace {

TEST(ResetRedirectTest, OnlyInAppPathsPass) {
  EXPECT_EQ(sanitizeResetRedirect(QStringLiteral("/teams/create")), QStringLiteral("/teams/create"));
  EXPECT_EQ(sanitizeResetRedirect(QStringLiteral("/")), QStringLiteral("/"));
  // The entry with a leading blank shows that nothing is trimmed first, and "/a/b\\c/d" that a
  // backslash is refused anywhere, not just at the start.
  const QStringList refused{"",         "teams",   "//evil.example", "/teams\\x",
                            "\\\\evil", " /teams", "https://x",      "/a/b\\c/d"};
  for (const QString& value : refused) {
    EXPECT_EQ(sanitizeResetRedirect(value), std::nullopt) << value.toStdString();
  }
  EXPECT_EQ(sanitizeResetRedirect(std::nullopt), std::nullopt);
}

TEST(ResetRedirectTest, TheQueryCarriesTheRedirectOnlyWhenItPasses) {
  using Query = QList<std::pair<QString, QString>>;
  // The path's own query string is part of the value and stays intact.
  EXPECT_EQ(redirectQueryFor(QStringLiteral("/join?code=ab")), (Query{{"redirect", "/join?code=ab"}}));
  EXPECT_EQ(redirectQueryFor(QStringLiteral("//x")), Query{});
  EXPECT_EQ(redirectQueryFor(std::nullopt), Query{});
}

}  // namespace
}  // namespace qv::accounts
