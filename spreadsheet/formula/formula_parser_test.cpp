/*
 * Feeds formula texts to the parser and judges the outcome by the printed form, by the node type
 * and its fields, or by the exception thrown. Printed comparisons run through parser and printer
 * together, so a changed result there can come from either, while the node checks look at the tree
 * directly. Since the printer puts parentheses round unary and binary operations, its output shows
 * how operands were grouped. The last tests use generated texts for the depth limit and compare
 * tree pointers for the cache.
 */
#include "spreadsheet/formula/formula_parser.h"

#include <gtest/gtest.h>

#include "spreadsheet/formula/formula_printer.h"
#include "spreadsheet/formula/number_format_error.h"
#include "spreadsheet/model/spreadsheet_exception.h"

namespace qv::spreadsheet {
namespace {

std::string reprinted(const std::string& text) { return printFormula(*parseFormula(text)); }

std::string repeated(std::string_view piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

// Grouping is read off the parentheses: in "-2^2" the sign binds tighter than the power, giving
// ((-2)^2), while in "-A1%" the percent binds tighter than the sign. Equal operators group to the
// left, so 2^3^2 is ((2^3)^2). The rows also fix what is dropped on the way, such as redundant
// parentheses, the space in "A1 (2)", unneeded sheet quotes and the trailing zero of 1.50.
TEST(FormulaParserTest, PrintsFullyParenthesised) {
  struct Case {
    const char* text;
    const char* printed;
  };
  for (const Case& c : {
           Case{"=A1+B1*2", "(A1+(B1*2))"},
           Case{"2^3^2", "((2^3)^2)"},
           Case{"-2^2", "((-2)^2)"},
           Case{"10%%", "((10%)%)"},
           Case{"-A1%", "(-(A1%))"},
           Case{"+-1", "(+(-1))"},
           Case{"1=2&3+4*5^6", "(1=(2&(3+(4*(5^6)))))"},
           Case{"1-2-3", "((1-2)-3)"},
           Case{"a1<=b1", "(A1<=B1)"},
           Case{"(((1)))", "1"},
           Case{"sum(a1:a3)", "SUM(A1:A3)"},
           Case{"_xlfn.concat(\"a\",1)", "_XLFN.CONCAT(\"a\",1)"},
           Case{"IF(A1,,B1)", "IF(A1,,B1)"},
           Case{"F()", "F()"},
           Case{"F(,)", "F(,)"},
           Case{"A1 (2)", "A1(2)"},
           Case{"LOG10", "LOG10"},
           Case{"$a$1+a$1+$a1", "(($A$1+A$1)+$A1)"},
           Case{"'My Sheet'!A1", "'My Sheet'!A1"},
           Case{"Sheet1!A1", "Sheet1!A1"},
           Case{"'Sheet1'!A1", "Sheet1!A1"},
           Case{"'It''s'!A1", "'It''s'!A1"},
           Case{"'2024'!A1", "'2024'!A1"},
           Case{"Sheet1!A1:B2", "Sheet1!A1:B2"},
           Case{"Sheet1!(A1:B2)", "Sheet1!A1:B2"},
           Case{"Sheet1!Total", "Sheet1!Total"},
           Case{"myName", "myName"},
           Case{"A:C", "A:C"},
           Case{"$A:$C", "$A:$C"},
           Case{"Data!A:B", "Data!A:B"},
           Case{"2:5", "2:5"},
           Case{"A1:3", "A1:3"},
           Case{"true", "TRUE"},
           Case{"False", "FALSE"},
           Case{"1.50", "1.5"},
           Case{"2.0", "2"},
           Case{".5", "0.5"},
           Case{"1E3", "1000"},
           Case{"1e-7", "1e-7"},
           Case{"1.5e-10", "1.5e-10"},
           Case{"1e20", "1e+20"},
           Case{"\"say \"\"hi\"\"\"", "\"say \"\"hi\"\"\""},
           Case{"\"open", "\"open\""},
           Case{"#DIV/0!+#N/A", "(#DIV/0!+#N/A)"},
           Case{"Table1[[#Headers],[Amount]]", "Table1[[#Headers],[Amount]]"},
           Case{"[@Amount]*2", "([@Amount]*2)"},
       }) {
    EXPECT_EQ(reprinted(c.text), c.printed) << c.text;
  }
}

// Node types are checked here because print can hide them: LOG10 would read the same as a cell or
// as a name, yet a move changes only the cell.
TEST(FormulaParserTest, BuildsTheNodeKindsThatMovingReliesOn) {
  const auto structured = parseFormula("Table1[[#Headers],[Amount]]")->as<StructuredRefNode>();
  ASSERT_NE(structured, nullptr);
  EXPECT_EQ(structured->table, "Table1");
  // The outer pair of brackets is not part of the specifier; the printer adds it back.
  EXPECT_EQ(structured->specifier, "[#Headers],[Amount]");
  EXPECT_EQ(parseFormula("[@Amount]")->as<StructuredRefNode>()->table, std::nullopt);

  // LOG10 alone is column LOG, row 10; an opening parenthesis after it makes the same word a
  // function name. ABCD1, with four letters before the digit, is a name.
  EXPECT_NE(parseFormula("LOG10")->as<CellRefNode>(), nullptr);
  EXPECT_NE(parseFormula("LOG10(1)")->as<CallNode>(), nullptr);
  EXPECT_NE(parseFormula("ABCD1")->as<NameNode>(), nullptr);

  const auto range = parseFormula("Sheet1!A1:B2")->as<RangeNode>();
  ASSERT_NE(range, nullptr);
  EXPECT_EQ(range->start.sheet, "Sheet1");
  // The sheet is held by the start alone, so printing both ends gives Sheet1!A1:B2 without
  // repeating it.
  EXPECT_EQ(range->end.sheet, std::nullopt);
}

TEST(FormulaParserTest, ReportsEachFaultWithItsMessage) {
  struct Case {
    const char* text;
    const char* message;
  };
  for (const Case& c : {
           Case{"(1", "Expected rparen in formula"},
           Case{"F(1", "Expected rparen in formula"},
           Case{"'Sheet1'A1", "Expected bang in formula"},
           Case{"1+", "Unexpected end of formula"},
           Case{"", "Unexpected end of formula"},
           Case{"=", "Unexpected end of formula"},
           Case{"F(1,", "Unexpected end of formula"},
           Case{"A1 B1", "Unexpected trailing tokens in formula"},
           Case{"A1:B2:C3", "Unexpected trailing tokens in formula"},
           Case{"1%2", "Unexpected trailing tokens in formula"},
           Case{")", "Unexpected token \")\""},
           Case{"1+*2", "Unexpected token \"*\""},
           Case{",1", "Unexpected token \",\""},
           Case{"A1::B2", "Unexpected token \":\""},
           Case{"!A1", "Unexpected token \"!\""},
           Case{"$2:$5", "Invalid range endpoint"},
           Case{"A1:\"x\"", "Invalid range endpoint"},
           Case{"ABCD:A1", "Invalid range endpoint"},
           Case{"Sheet1!2:5", "Invalid sheet-qualified reference"},
           Case{"Sheet1!\"x\"", "Invalid sheet-qualified reference"},
           Case{"'S'!F(1)", "Invalid sheet-qualified reference"},
       }) {
    try {
      parseFormula(c.text);
      // Reached only when nothing was thrown; without it a text that parses would pass unnoticed.
      ADD_FAILURE() << c.text;
    } catch (const FormulaParseException& error) {
      EXPECT_EQ(error.message(), c.message) << c.text;
      // These faults are found among tokens, which carry no position, so the exception has no
      // formula text and -1 as its place.
      EXPECT_EQ(error.formula(), std::nullopt) << c.text;
      EXPECT_EQ(error.position(), -1) << c.text;
    }
  }
}

TEST(FormulaParserTest, UnexpectedCharacterPositionIgnoresTheLeadingEquals) {
  try {
    parseFormula("=1+{2}");
    FAIL();
  } catch (const FormulaParseException& error) {
    // The tokenizer gets the text after "=", so the brace is at index 2 of 1+{2}, not at 3.
    EXPECT_EQ(error.formula(), "1+{2}");
    EXPECT_EQ(error.position(), 2);
  }
}

TEST(FormulaParserTest, MalformedNumbersFailAsNumberFormatErrors) {
  // An out-of-range literal would print as a different formula.
  for (const char* bad : {"1e", "1E+", "2e-", "1e999", "A99999999999999999999"}) {
    // The tokenizer passes these texts on as number or word tokens; they fail on conversion, for
    // missing exponent digits, a value beyond double or a row beyond 64 bits.
    EXPECT_THROW(parseFormula(bad), NumberFormatError) << bad;
  }
}

TEST(FormulaParserTest, DeepNestingFailsCleanlyInsteadOfExhaustingTheStack) {
  EXPECT_EQ(reprinted(repeated("(", 200) + "1" + repeated(")", 200)), "1");
  // A chain of sums has no nesting in its text, but its tree gains a level on the left with each
  // operator.
  EXPECT_EQ(reprinted("1" + repeated("+1", 200)), repeated("(", 200) + "1" + repeated("+1)", 200));
  // What the printer writes for a tree near the depth limit reads back.
  for (const std::string& text : {repeated("-", 250) + "1", repeated("1^(", 120) + "1" + repeated(")", 120)}) {
    // Each sign prints as "(-", so the second parse meets a parenthesis and a sign per level,
    // about twice the nesting of the input.
    const std::string printed = reprinted(text);
    EXPECT_EQ(reprinted(printed), printed) << text.substr(0, 10);
  }

  // Several of these texts are also unclosed, so the expected message shows that the depth limit
  // stops the parse before the end of the text is reached.
  const int hostile = 20000;
  for (const std::string& text :
       {repeated("(", hostile) + "1", "1" + repeated("+1", hostile), repeated("-", hostile) + "1",
        "1" + repeated("%", hostile), repeated("F(", hostile), repeated("S!", hostile) + "A1",
        repeated("F(1,", hostile), repeated("1^(", hostile)}) {
    try {
      parseFormula(text);
      ADD_FAILURE() << text.substr(0, 10);
    } catch (const FormulaParseException& error) {
      EXPECT_EQ(error.message(), "Formula is nested too deeply") << text.substr(0, 10);
    }
  }
}

TEST(FormulaParserTest, RepeatedTextIsAnsweredWithTheSameTree) {
  const auto first = parseFormula("=CachedName+1");
  // This compares pointers, so an equal but separate tree would fail. The leading "=" counts as
  // part of the cached text, hence the different tree below.
  EXPECT_EQ(parseFormula("=CachedName+1"), first);
  EXPECT_NE(parseFormula("CachedName+1"), first);
}

}  // namespace
}  // namespace qv::spreadsheet
