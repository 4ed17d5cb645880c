/*
 * Checks the three conversions against fixed values, among them RK numbers with each mix of the
 * two flag bits and error codes that have no case.
 */
#include "spreadsheet/xls/xls_numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace qv::spreadsheet {
namespace {

TEST(XlsNumbers, RkValues) {
  EXPECT_EQ(decodeRk(0x00000002), 0);
  EXPECT_EQ(decodeRk(0x0000000A), 2);
  // Both flag bits are set: 11 >> 2 is 2, which is then divided by 100.
  EXPECT_DOUBLE_EQ(decodeRk(0x0000000B), 0.02);
  EXPECT_EQ(decodeRk(0x3FF00000), 1);
  EXPECT_EQ(decodeRk(0xFFFFFFFE), -1);
  EXPECT_DOUBLE_EQ(decodeRk(0x3FF00001), 0.01);
}

// The whole numbers lie on both sides of 9e15: 3 is written through the integer cast, 1e16 by
// formatDecimal, hence its ".0".
TEST(XlsNumbers, NumberTexts) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {3, "3"},
      {-42, "-42"},
      {-0.0, "0"},
      {2.5, "2.5"},
      {0.5, "0.5"},
      {1e16, "10000000000000000.0"},
      {9007199254740992.0, "9007199254740992.0"},
      {1e-7, "1E-7"},
      {1.5e-7, "1.5E-7"},
      {1e21, "1E+21"},
      {0.000001, "0.000001"},
      {std::numeric_limits<double>::quiet_NaN(), "NaN"},
      {-std::numeric_limits<double>::infinity(), "-Infinity"},
  };
  // Every row fails at this same line, so the streamed text tells which one.
  for (const Case& c : cases) EXPECT_EQ(numberText(c.value), c.text) << c.text;
}

TEST(XlsNumbers, ErrorTexts) {
  EXPECT_EQ(errorText(0x00), "#NULL!");
  EXPECT_EQ(errorText(0x07), "#DIV/0!");
  EXPECT_EQ(errorText(0x0F), "#VALUE!");
  EXPECT_EQ(errorText(0x17), "#REF!");
  EXPECT_EQ(errorText(0x1D), "#NAME?");
  EXPECT_EQ(errorText(0x24), "#NUM!");
  EXPECT_EQ(errorText(0x2A), "#N/A");
  EXPECT_EQ(errorText(0x10), "#N/A");
}

}  // namespace
}  // namespace qv::spreadsheet
