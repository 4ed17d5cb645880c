// The dues amount rule: what may be typed, how it is read, how it is written back.
#include "features/dues/models/dues_amount.h"

#include <gtest/gtest.h>

namespace qv::dues {
namespace {

TEST(DuesAmountTest, ReadsTheDecimalTextExactlyRoundingHalfAwayFromZero) {
  const struct {
    const char* text;
    // A nullopt marks text that must be refused. The last case would be 9223372036854775808 cents,
    // one more than a qint64 holds.
    std::optional<qint64> cents;
  } cases[] = {
      {"7", 700},
      {"7.5", 750},
      {"7.125", 713},
      {"12.5", 1250},
      {"0.004", 0},
      {"0.005", 1},
      {"0.015", 2},
      {".5", 50},
      {"5.", 500},
      {" 12.34 ", 1234},
      {"999999999", 99999999900},
      {"0.129999", 13},
      {".", std::nullopt},
      {"", std::nullopt},
      {"  ", std::nullopt},
      {"1.2.3", std::nullopt},
      {"-1", std::nullopt},
      {"1e3", std::nullopt},
      {"12,5", std::nullopt},
      {"92233720368547758.08", std::nullopt},
  };
  // 7.125 is exactly 712.5 cents and must give 713, where rounding half to even would give 712.
  // Text that rounds to 0 cents, such as 0.004, is still an amount and not a refusal.
  for (const auto& c : cases) EXPECT_EQ(parseDuesAmount(QString::fromLatin1(c.text)), c.cents) << c.text;
}

TEST(DuesAmountTest, AcceptsOnlyDigitsAndAPointUpToNineCharacters) {
  // The empty text passes here although parseDuesAmount gives nullopt for it, so passing this
  // check does not mean there is an amount.
  EXPECT_TRUE(isDuesAmountInput(""));
  EXPECT_TRUE(isDuesAmountInput("123456.78"));
  // The last text has ten characters. The leading space is refused here although parseDuesAmount
  // accepts spaces around a number.
  for (const char* refused : {"-", ",", "1a", " 1", "1234567890"})
    EXPECT_FALSE(isDuesAmountInput(QString::fromLatin1(refused))) << refused;
}

TEST(DuesAmountTest, WritesWholeUnitsOrTwoDecimals) {
  EXPECT_EQ(duesAmountText(1200), "12");
  EXPECT_EQ(duesAmountText(1205), "12.05");
  EXPECT_EQ(duesAmountText(1250), "12.50");
  EXPECT_EQ(duesAmountText(0), "0");
  // The text is 999999999.99, twelve characters long, so reading is not bound by the
  // nine-character limit on input.
  EXPECT_EQ(parseDuesAmount(duesAmountText(99999999999)), 99999999999) << "the written form reads back";
}

}  // namespace
}  // namespace qv::dues
