/*
 * Pins how cell contents print, compare and hash. The printing tests give exact strings for each
 * kind that has a toString; the later ones check that equality separates kinds, skips a formula's
 * stored value and looks into styles, and that equal contents share a hash.
 */
#include "spreadsheet/model/cell_content.h"

#include <gtest/gtest.h>

namespace qv::spreadsheet {
namespace {

TEST(CellContentTest, DecimalPrintsShortestRoundTripWithWholeNumbersKeepingOnePlace) {
  // A whole number keeps ".0", which tells it from an integer. 1e16 is still written out in full,
  // while 1e21 and 1e-7 switch to an exponent without padding zeros.
  const std::pair<double, const char*> cases[] = {
      {2.0, "2.0"},
      {-3.0, "-3.0"},
      {0.0, "0.0"},
      {0.1, "0.1"},
      {2.5, "2.5"},
      {1.0 / 3, "0.3333333333333333"},
      {1e16, "10000000000000000.0"},
      {1e-7, "1e-7"},
      {1.5e-10, "1.5e-10"},
      {1e21, "1e+21"},
      {123456.789, "123456.789"},
  };
  for (const auto& [value, printed] : cases) EXPECT_EQ(toString(DecimalContent{value}), printed) << value;
}

TEST(CellContentTest, DatesAndTimesPrintInIsoForm) {
  EXPECT_EQ(toString(DateContent{2024, 3, 5}), "2024-03-05T00:00:00.000Z");
  // The 120 ms and 7 µs are given to show that a time prints whole seconds only.
  EXPECT_EQ(toString(TimeContent{7, 5, 9, 120, 7}), "07:05:09");
  EXPECT_EQ(toString(TimeContent{23, 59, 59, 0, 0}), "23:59:59");
  EXPECT_EQ(toString(DateTimeContent{2024, 12, 31, 13, 4, 5, 6, 0}), "2024-12-31T13:04:05.006Z");
  EXPECT_EQ(toString(DateTimeContent{2024, 1, 2, 3, 4, 5, 6, 7}), "2024-01-02T03:04:05.006007Z");
  // A year below 1000 is padded to four digits.
  EXPECT_EQ(toString(DateContent{987, 1, 2}), "0987-01-02T00:00:00.000Z");
}

TEST(CellContentTest, OtherKindsPrint) {
  EXPECT_EQ(toString(IntegerContent{-42}), "-42");
  EXPECT_EQ(toString(BooleanContent{true}), "true");
  EXPECT_EQ(toString(BooleanContent{false}), "false");

  StyledText rich;
  rich.text = "Hello";
  rich.runs = std::vector<StyledText>{StyledText(", "), StyledText("world")};
  EXPECT_EQ(toString(TextContent{rich}), "Hello, world");
  // Without own text the runs alone make up the printed form.
  StyledText runsOnly;
  runsOnly.runs = std::vector<StyledText>{StyledText("a"), StyledText("b")};
  EXPECT_EQ(toString(TextContent{runsOnly}), "ab");
}

TEST(CellContentTest, EqualityFollowsKindAndComparedFields) {
  CellContent formula = FormulaContent{"SUM(A1:A3)", "6"};
  EXPECT_EQ(formula, CellContent(FormulaContent{"SUM(A1:A3)", "7"}));
  // Even a formula with no stored value must hash like one with "6", because the two are equal.
  EXPECT_EQ(hashOf(formula), hashOf(FormulaContent{"SUM(A1:A3)", std::nullopt}));
  EXPECT_NE(formula, CellContent(FormulaContent{"SUM(A1:A4)", "6"}));

  // Same payload, different kind.
  EXPECT_NE(CellContent(TextContent{StyledText("#N/A")}), CellContent(ErrorContent{"#N/A"}));
  // The variant compares the held kind first, so 1 and 1.0 differ although their numbers match.
  EXPECT_NE(CellContent(IntegerContent{1}), CellContent(DecimalContent{1.0}));

  // Equal as doubles despite different bits, so the hash needs its own case for zero.
  EXPECT_EQ(CellContent(DecimalContent{0.0}), CellContent(DecimalContent{-0.0}));
  EXPECT_EQ(hashOf(DecimalContent{0.0}), hashOf(DecimalContent{-0.0}));
}

TEST(CellContentTest, StyledTextComparesRunsAndStyleByValue) {
  StyledText noRuns("x");
  StyledText emptyRuns("x");
  // A present but empty run list is not the same as no list.
  emptyRuns.runs = std::vector<StyledText>{};
  EXPECT_NE(noRuns, emptyRuns);

  StyledText boldA("x"), boldB("x");
  // Two separate objects, so equality can't succeed by pointer and has to compare the fields.
  boldA.style = std::make_shared<const CellFormat>(CellFormat{.bold = true});
  boldB.style = std::make_shared<const CellFormat>(CellFormat{.bold = true});
  EXPECT_EQ(boldA, boldB);
  EXPECT_NE(boldA, noRuns);
  EXPECT_EQ(hashOf(TextContent{boldA}), hashOf(TextContent{boldB}));
}

}  // namespace
}  // namespace qv::spreadsheet
