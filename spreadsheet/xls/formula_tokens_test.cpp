/*
 * Builds token bytes by hand and compares the text that formulaTextFromTokens gives for them. Most
 * checks go through textOf, which uses one small workbook context, while the shared-formula test
 * passes a base cell as well. Where the reader has to give up, std::nullopt is expected, so bad
 * input must neither throw to the caller nor give partial text.
 */
#include "spreadsheet/xls/formula_tokens.h"

#include "spreadsheet/xls/biff_test_builder.h"

#include <gtest/gtest.h>

namespace qv::spreadsheet {
namespace {

using namespace testing;

std::string intToken(unsigned value) { return u8(0x1E) + u16(value); }
// The default id 0x44 and the 0x24 form share their low five bits, so both reach the same case in
// the reader. In the column field, 0x8000 marks a relative row and 0x4000 a relative column.
std::string refToken(unsigned row, unsigned columnField, unsigned id = 0x44) {
  return u8(id) + u16(row) + u16(columnField);
}
// Both rows go before both columns, the order in which pushReferences reads them.
std::string areaToken(unsigned r1, unsigned r2, unsigned c1, unsigned c2, unsigned id = 0x25) {
  return u8(id) + u16(r1) + u16(r2) + u16(c1) + u16(c2);
}

// The second link is not this workbook, which makes sheet entry 4 give up. The second defined name
// is left empty on purpose, for the case of a name without text.
FormulaContext workbookContext() {
  FormulaContext context;
  context.sheetNames = {"Jan", "Feb", "Mar", "My Data", "O'Neil", "AB12", "true"};
  context.selfLinks = {true, false};
  // 0 Jan:Mar, 1 My Data, 2 O'Neil, 3 deleted sheet, 4 another workbook, 5 AB12, 6 true
  context.xtiEntries = {{0, 0, 2}, {0, 3, 3}, {0, 4, 4}, {0, 0xFFFE, 0xFFFE}, {1, 0, 0}, {0, 5, 5}, {0, 6, 6}};
  context.definedNames = {"MYFUNC", "", "Teams"};
  return context;
}

std::optional<std::string> textOf(const std::string& tokens, const std::string& extra = "") {
  return formulaTextFromTokens(tokens, extra, workbookContext());
}

TEST(FormulaTokens, OperatorsAndOperands) {
  struct Case {
    std::string tokens;
    const char* text;
  };
  // Operators follow their operands: 2^3<>4 is 2, 3, 0x07, 4, 0x0E, so the power is already one
  // node when the comparison takes it.
  const std::string onePlusTwo = intToken(1) + intToken(2) + u8(0x03);
  const Case cases[] = {
      {onePlusTwo, "1+2"},
      {onePlusTwo + u8(0x15), "(1+2)"},
      {intToken(3) + u8(0x13) + u8(0x14), "-3%"},
      {intToken(2) + intToken(3) + u8(0x07) + intToken(4) + u8(0x0E), "2^3<>4"},
      {refToken(0, 0xC000) + refToken(1, 0xC001) + u8(0x0F), "A1 B2"},
      {refToken(0, 0xC000), "A1"},
      {refToken(0, 0x0000), "$A$1"},
      {refToken(0, 0x8001), "$B1"},
      {areaToken(0, 2, 0xC000, 0xC000) + u8(0x19) + u8(0x10) + u16(0), "SUM(A1:A3)"},
      {u8(0x19) + u8(0x04) + u16(2) + std::string(6, '\0') + intToken(1), "1"},
      {u8(0x19) + u8(0x01) + u16(0) + intToken(7), "7"},
      {u8(0x17) + u8(12) + u8(0) + "He said \"hi\"", "\"He said \"\"hi\"\"\""},
      {u8(0x17) + u8(2) + u8(1) + u16(0xE9) + u16(0x41),
       "\"\xC3\xA9"
       "A\""},
      {u8(0x1F) + f64(1e-7), "1E-7"},
      {u8(0x1F) + f64(2.0), "2"},
      {u8(0x1F) + f64(0.5), "0.5"},
      {u8(0x1D) + u8(1) + u8(0x1D) + u8(0) + u8(0x08), "TRUE&FALSE"},
      {u8(0x1C) + u8(0x07), "#DIV/0!"},
      {u8(0x2A) + std::string(4, '\0'), "#REF!"},
      {u8(0x41) + u16(19), "PI()"},
      {intToken(1) + intToken(2) + u8(0x42) + u8(2) + u16(4), "SUM(1,2)"},
      {intToken(1) + intToken(2) + u8(0x42) + u8(2) + u16(0x8004), "SUM(1,2)"},
      {intToken(1) + u8(0x16) + u8(0x42) + u8(2) + u16(1), "IF(1,)"},
      {u8(0x23) + u16(1) + u16(0) + intToken(1) + intToken(2) + u8(0x42) + u8(3) + u16(255), "MYFUNC(1,2)"},
      {u8(0x43) + u16(3) + u16(0), "Teams"},
  };
  for (const Case& c : cases) EXPECT_EQ(textOf(c.tokens), c.text) << c.text;
}

TEST(FormulaTokens, RelativeReferencesOfSharedFormulas) {
  FormulaContext context = workbookContext();
  // Rows and columns count from 0, so base row 10 and column 3 is cell D11.
  auto shared = [&](const std::string& tokens) { return formulaTextFromTokens(tokens, "", context, true, 10, 3); };
  // Offsets wrap: row 0xFFFF is -1 and gives 10 - 1 = 9, written as 10; column 0xFF is -1 too and
  // gives 3 - 1 = 2, column C.
  EXPECT_EQ(shared(refToken(0xFFFF, 0xC0FF, 0x2C)), "C10");
  EXPECT_EQ(shared(refToken(2, 0xC001, 0x2C)), "E13");
  EXPECT_EQ(shared(refToken(2, 0x0001, 0x2C)), "$B$3");
  // The second corner's field 0x4001 has a relative column, 3 + 1 = 4 or E, but an absolute row,
  // so stored row 1 is written as $2 without the base.
  EXPECT_EQ(shared(areaToken(0, 1, 0xC000, 0x4001, 0x2D)), "D11:E$2");
  // Outside relative mode the same token is taken as stored.
  EXPECT_EQ(formulaTextFromTokens(refToken(0xFFFF, 0xC0FF, 0x2C), "", context), "IV65536");
}

TEST(FormulaTokens, SheetReferences) {
  auto ref3d = [](unsigned ixti) { return u8(0x3A) + u16(ixti) + u16(0) + u16(0xC000); };
  auto area3d = [](unsigned ixti) { return u8(0x3B) + u16(ixti) + u16(0) + u16(1) + u16(0xC000) + u16(0xC001); };
  EXPECT_EQ(textOf(area3d(0)), "Jan:Mar!A1:B2");
  EXPECT_EQ(textOf(area3d(1)), "'My Data'!A1:B2");
  EXPECT_EQ(textOf(ref3d(2)), "'O''Neil'!A1");
  EXPECT_EQ(textOf(ref3d(3)), "#REF!!A1");
  EXPECT_EQ(textOf(ref3d(5)), "'AB12'!A1");
  EXPECT_EQ(textOf(ref3d(6)), "'true'!A1");
  EXPECT_EQ(textOf(u8(0x3C) + u16(1) + std::string(4, '\0')), "'My Data'!#REF!");
  EXPECT_EQ(textOf(ref3d(4)), std::nullopt) << "another workbook";
  // The context has seven sheet entries, so index 9 is past the end.
  EXPECT_EQ(textOf(ref3d(9)), std::nullopt);
  EXPECT_EQ(quoteSheetName("Sheet1"), "Sheet1");
  EXPECT_EQ(quoteSheetName("_a.b"), "_a.b");
  EXPECT_EQ(quoteSheetName("1st"), "'1st'");
}

TEST(FormulaTokens, ArrayConstantsAndMemoryAreas) {
  // Column and row counts are stored less one, so 1 and 1 ask for the four numbers that follow,
  // each after its type byte 1.
  std::string numbers = u8(1) + u16(1) + u8(1) + f64(1) + u8(1) + f64(2) + u8(1) + f64(3) + u8(1) + f64(4);
  std::string array = u8(0x60) + std::string(7, '\0');
  EXPECT_EQ(textOf(array, numbers), "{1,2;3,4}");
  // Three columns and one row. The boolean and the error each need 7 filler bytes after their
  // value; without them the next type byte would be read from the wrong place.
  std::string mixed = u8(2) + u16(0) + u8(2) + u16(2) + u8(0) + "ab" + u8(4) + u8(1) + std::string(7, '\0') + u8(0x10) +
                      u8(0x2A) + std::string(7, '\0');
  EXPECT_EQ(textOf(array, mixed), "{\"ab\",TRUE,#N/A}");
  EXPECT_EQ(textOf(array, u8(0) + u16(0) + u8(0) + std::string(8, '\0')), std::nullopt) << "an empty value";

  // A memory area is skipped with its rectangles; the expression after it
  // gives the operand.
  std::string memArea = u8(0x26) + std::string(6, '\0') + refToken(0, 0xC000);
  // One rectangle means 2 + 8 = 10 extra bytes to skip. With no extra data, as in the next check,
  // even the count cannot be read.
  EXPECT_EQ(textOf(memArea, u16(1) + std::string(8, '\0')), "A1");
  EXPECT_EQ(textOf(memArea, ""), std::nullopt);
}

TEST(FormulaTokens, GivingUp) {
  // The cases fail at different points: the empty string before a reader is made, the two lone
  // integers only at the final stack check, and the others inside a token.
  const std::string cases[] = {
      "",
      u8(0x41) + u16(4),                    // SUM takes a variable count
      u8(0x41) + u16(200),                  // no such function
      intToken(1) + intToken(2),            // two texts left
      u8(0x03),                             // nothing to pop
      u8(0x80),                             // outside the token set
      u8(0x01) + u16(0) + u16(0),           // a lone tExp
      u8(0x18) + u8(0),                     // extended tokens
      u8(0x23) + u16(0) + u16(0),           // name index 0
      u8(0x23) + u16(2) + u16(0),           // a name that came out empty
      u8(0x23) + u16(9) + u16(0),           // past the names
      u8(0x39) + u16(0) + u16(1) + u16(0),  // PtgNameX
      u8(0x42) + u8(0) + u16(255),          // user function without a name
      u8(0x1E) + u8(1),                     // data runs out
  };
  for (const std::string& tokens : cases) EXPECT_EQ(textOf(tokens), std::nullopt) << tokens.size();
}

TEST(FormulaTokens, DeepAndLongFormulasStayBounded) {
  // 20,000 nested parentheses: linear work, and past any real formula's
  // length the formula is given up on.
  std::string deep = intToken(1) + std::string(20000, '\x15');
  EXPECT_EQ(textOf(deep), std::nullopt);
  // One digit and a pair of parentheses for each of the 100 tokens make 1 + 2 * 100 = 201
  // characters, well within the limit of 8192.
  std::string nested = intToken(1) + std::string(100, '\x15');
  EXPECT_EQ(textOf(nested)->size(), 201u);
}

}  // namespace
}  // namespace qv::spreadsheet
