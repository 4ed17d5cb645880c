/*
 * Runs formula texts through a move and compares the returned text, once for moves that succeed
 * and once for those that must give the input back. Success shows in the rewritten form, with
 * added parentheses and no leading "=", so an unchanged text in the second table means the
 * fallback was taken or nothing differed.
 */
#include "spreadsheet/formula/formula_shift.h"

#include <gtest/gtest.h>

#include <limits>

namespace qv::spreadsheet {
namespace {

struct ShiftCase {
  const char* text;
  std::int64_t rows;
  std::int64_t columns;
  const char* expected;
};

// The rows mix absolute and relative parts, whole columns and whole rows. XFD1048576 moving to row
// 1048577 shows that the limit is the 64-bit range, not a sheet size.
TEST(FormulaShiftTest, MovesRelativeReferencesOnly) {
  for (const ShiftCase& c : {
           ShiftCase{"A1*2", 1, 0, "(A2*2)"},
           ShiftCase{"=A1", 1, 0, "A2"},
           ShiftCase{"$A$1", 5, 5, "$A$1"},
           ShiftCase{"A$1", 5, 2, "C$1"},
           ShiftCase{"$A1", 3, 1, "$A4"},
           ShiftCase{"SUM(A1:A3)", 1, 0, "SUM(A2:A4)"},
           ShiftCase{"SUM($A$1:A3)", 2, 2, "SUM($A$1:C5)"},
           ShiftCase{"IF(A1,,-B1%)", 1, 0, "IF(A2,,(-(B2%)))"},
           ShiftCase{"Sheet1!A1:B2", 1, 1, "Sheet1!B2:C3"},
           ShiftCase{"'My Sheet'!A1+A1", 2, 0, "('My Sheet'!A3+A3)"},
           ShiftCase{"A:C", 4, 1, "B:D"},
           ShiftCase{"$A:$C", 0, 2, "$A:$C"},
           ShiftCase{"2:5", 1, 3, "3:6"},
           ShiftCase{"myName+A+Table1[Amount]", 1, 1, "((myName+A)+Table1[Amount])"},
           ShiftCase{"C3", -2, -2, "A1"},
           ShiftCase{"XFD1048576", 1, 0, "XFD1048577"},
           ShiftCase{"XFD1", 0, 1, "XFE1"},
           ShiftCase{"A9223372036854775807", 1, 0, "A9223372036854775808"},
       }) {
    EXPECT_EQ(shiftFormula(c.text, c.rows, c.columns), c.expected) << c.text;
  }
}

TEST(FormulaShiftTest, ReturnsTheInputWhenItCannotMove) {
  // Covers texts that do not parse as well as moves that leave the range. A9223372036854775807 has
  // index 9223372036854775806, so a move by 1 still fits and a move by 2 overflows; B1 moved by
  // the lowest value does not overflow but turns negative.
  for (const ShiftCase& c : {
           ShiftCase{"{1,2}", 1, 1, "{1,2}"},
           ShiftCase{"=A1 B1", 1, 1, "=A1 B1"},
           ShiftCase{"$2:$5", 1, 0, "$2:$5"},
           ShiftCase{"Sheet1!2:5", 1, 0, "Sheet1!2:5"},
           ShiftCase{"1e+A1", 1, 0, "1e+A1"},
           ShiftCase{"A1+1", -1, 0, "A1+1"},
           ShiftCase{"SUM(B1:C1)", 0, -2, "SUM(B1:C1)"},
           ShiftCase{"2:5", -2, 0, "2:5"},
           ShiftCase{"A9223372036854775807", 2, 0, "A9223372036854775807"},
           ShiftCase{"A2", std::numeric_limits<std::int64_t>::max(), 0, "A2"},
           ShiftCase{"B1", 0, std::numeric_limits<std::int64_t>::min(), "B1"},
       }) {
    EXPECT_EQ(shiftFormula(c.text, c.rows, c.columns), c.expected) << c.text;
  }
  // The depth limit has to end this parse with an exception, since a stack overflow could not be
  // caught.
  const std::string hostile = std::string(100000, '(') + "A1";
  EXPECT_EQ(shiftFormula(hostile, 1, 1), hostile);
}

}  // namespace
}  // namespace qv::spreadsheet
