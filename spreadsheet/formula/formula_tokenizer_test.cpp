/*
 * Checks tokenizeFormula both ways: the tokens it yields for text it accepts, and the exception it
 * throws at a character it can't place. The first test flattens the tokens with printed() and
 * compares one string per case, which pins kind, text and order together. The second catches
 * FormulaParseException and reads its message, formula and position.
 */
#include <gtest/gtest.h>

#include "spreadsheet/formula/formula_token.h"
#include "spreadsheet/model/spreadsheet_exception.h"

namespace qv::spreadsheet {
namespace {

std::string printed(const std::vector<FormulaToken>& tokens) {
  std::string out;
  for (const auto& token : tokens) out += (out.empty() ? "" : " ") + toString(token);
  return out;
}

TEST(FormulaTokenizerTest, SplitsFormulaTextIntoTokens) {
  struct Case {
    const char* text;
    const char* tokens;
  };
  // White space separates tokens and yields none. Enclosing quotes are dropped and doubled ones
  // become one, while an unclosed string runs to the end of the text. In T['[x] the apostrophe
  // escapes the inner bracket, so a single ] closes the reference.
  for (const Case& c : {
           Case{"A1+ B1\t*\r\n2", "word:A1 op:+ word:B1 op:* number:2"},
           Case{"1.5e+3 .5 1. 1e", "number:1.5e+3 number:.5 number:1. number:1e"},
           Case{"#DIV/0!+#N/A", "error:#DIV/0! op:+ error:#N/A"},
           Case{"a<=b<>c<d>=e>f", "word:a op:<= word:b op:<> word:c op:< word:d op:>= word:e op:> word:f"},
           Case{"-+*/^&=%", "op:- op:+ op:* op:/ op:^ op:& op:= op:%"},
           Case{"F(x,y):!", "word:F lparen:( word:x comma:, word:y rparen:) colon:: bang:!"},
           Case{"\"say \"\"hi\"\"\"", "string:say \"hi\""},
           Case{"\"open", "string:open"},
           Case{"'It''s'!A1", "quotedSheet:It's bang:! word:A1"},
           Case{"$A$1:_x.y", "word:$A$1 colon:: word:_x.y"},
           Case{"Table1[[#Headers],[Amount]]", "structured:Table1[[#Headers],[Amount]]"},
           Case{"[@Amount]*2", "structured:[@Amount] op:* number:2"},
           Case{"T['[x]", "structured:T['[x]"},
       }) {
    EXPECT_EQ(printed(tokenizeFormula(c.text)), c.tokens) << c.text;
  }
}

TEST(FormulaTokenizerTest, UnexpectedCharacterCarriesFormulaAndPosition) {
  struct Case {
    const char* text;
    const char* character;
    int position;
  };
  // Positions are zero-based and count characters, not bytes: in the last case the euro sign
  // starts at byte 5, but the two-byte letter before it counts once, giving 4.
  for (const Case& c : {Case{"{1,2}", "{", 0}, Case{"A1[", "[", 2}, Case{"1+[x", "[", 2}, Case{"1 ; 2", ";", 2},
                        Case{"\"\xC3\xA9\"+\xE2\x82\xAC", "\xE2\x82\xAC", 4}}) {
    try {
      tokenizeFormula(c.text);
      ADD_FAILURE() << c.text;
    } catch (const FormulaParseException& error) {
      EXPECT_EQ(error.message(), std::string("Unexpected character \"") + c.character + "\" in formula");
      EXPECT_EQ(error.formula(), c.text);
      EXPECT_EQ(error.position(), c.position) << c.text;
    }
  }
}

}  // namespace
}  // namespace qv::spreadsheet
