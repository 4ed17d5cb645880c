/*
 * Checks the conversions between column names, column numbers and cell positions, chiefly at the
 * edges where a name gains a letter or a number leaves its range.
 */
#include "spreadsheet/formula/a1_reference.h"

#include <gtest/gtest.h>

#include <limits>

#include "spreadsheet/formula/number_format_error.h"

namespace qv::spreadsheet {
namespace {

constexpr auto kInt64Max = std::numeric_limits<std::int64_t>::max();

TEST(A1ReferenceTest, ColumnLettersAndNumbersAgree) {
  struct Case {
    std::int64_t index;
    const char* letters;
  };
  // 25 to 26 and 701 to 702 are the steps where a name grows by a letter. The number is always the
  // index plus one.
  for (const Case& c : {Case{0, "A"}, Case{25, "Z"}, Case{26, "AA"}, Case{51, "AZ"}, Case{701, "ZZ"}, Case{702, "AAA"},
                        Case{16383, "XFD"}, Case{16384, "XFE"}, Case{18277, "ZZZ"}}) {
    EXPECT_EQ(columnLetters(c.index), c.letters) << c.index;
    EXPECT_EQ(columnNumber(c.letters), c.index + 1) << c.letters;
  }
}

TEST(A1ReferenceTest, ColumnNumberIgnoresCase) {
  EXPECT_EQ(columnNumber("xfd"), 16384);
  EXPECT_EQ(columnNumber("aB"), 28);
}

TEST(A1ReferenceTest, ColumnNumberReachesTheTopOfTheRangeAndNoFurther) {
  // Names are 1-based, so the index one below the maximum has the largest number that fits; a
  // further letter in front overflows.
  const std::string widest = columnLetters(kInt64Max - 1);
  EXPECT_EQ(columnNumber(widest), kInt64Max);
  EXPECT_THROW(columnNumber("A" + widest), NumberFormatError);
  EXPECT_THROW(columnNumber(std::string(40, 'Z')), NumberFormatError);
}

TEST(A1ReferenceTest, ColumnNumberRejectsWhatIsNoColumnName) {
  for (const char* bad : {"", "A1", "$A", "A-"}) EXPECT_THROW(columnNumber(bad), NumberFormatError) << bad;
}

TEST(A1ReferenceTest, ColumnLettersRejectsANegativeIndex) { EXPECT_THROW(columnLetters(-1), std::invalid_argument); }

TEST(A1ReferenceTest, CellIndexOfReadsLettersThenRow) {
  struct Case {
    const char* text;
    CellIndex expected;
  };
  for (const Case& c :
       {Case{"A1", {0, 0}}, Case{"B3", {2, 1}}, Case{"b3", {2, 1}}, Case{"XFD1048576", {1048575, 16383}},
        Case{"AA10", {9, 26}}, Case{"FXSHRXW2147483647", {2147483646, 2147483646}}}) {
    EXPECT_EQ(cellIndexOf(c.text), c.expected) << c.text;
  }
}

TEST(A1ReferenceTest, CellIndexOfRejectsMalformedReferences) {
  // A2147483648 and FXSHRXX1 are one past the int limit, while the twenty nines and twenty Zs
  // already overflow 64 bits.
  for (const char* bad : {"", "A", "1", "A1B", "1A", "A0", "A-1", "A+1", "$A$1", "A 1", "A2147483648", "FXSHRXX1",
                          "A99999999999999999999", "ZZZZZZZZZZZZZZZZZZZZ1"}) {
    EXPECT_THROW(cellIndexOf(bad), NumberFormatError) << bad;
  }
}

}  // namespace
}  // namespace qv::spreadsheet
