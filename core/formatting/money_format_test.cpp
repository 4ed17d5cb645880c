/*
 * Pins the dollar text for ordinary amounts and for both ends of the 64-bit range. The table
 * covers zero, padding of single cents, signs and the step from 999.99 to the first comma.
 */
#include "core/formatting/money_format.h"

#include <gtest/gtest.h>

#include <limits>

namespace qv::core {
namespace {

TEST(FormatCentsTest, WritesDollarsWithCentsOnlyWhenNotWhole) {
  const std::pair<std::int64_t, const char*> cases[] = {
      {0, "$0"},          {5, "$0.05"},          {500, "$5"},
      {1050, "$10.50"},   {123456, "$1,234.56"}, {100000000, "$1,000,000"},
      {-2500, "$-25"},    {-1, "$-0.01"},        {99999, "$999.99"},
      {100000, "$1,000"},
  };
  for (const auto& [cents, expected] : cases) {
    EXPECT_EQ(formatCents(cents), QString::fromLatin1(expected)) << cents;
  }
}

TEST(FormatCentsTest, SurvivesTheExtremes) {
  // The lowest value has a magnitude one above the highest, so negating it as a signed number
  // would overflow.
  EXPECT_EQ(formatCents(std::numeric_limits<std::int64_t>::min()), QStringLiteral("$-92,233,720,368,547,758.08"));
  EXPECT_EQ(formatCents(std::numeric_limits<std::int64_t>::max()), QStringLiteral("$92,233,720,368,547,758.07"));
}

}  // namespace
}  // namespace qv::core
