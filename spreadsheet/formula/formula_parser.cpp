/*
 * Parses formula text into a shared syntax tree by recursive descent. parseFormula looks in the
 * cache first; on a miss the text is tokenized and a Parser works through the tokens, from
 * parseExpression for binary operators down through parseUnary and parseRange to parsePrimary. The
 * methods share one position that only moves forward and one nesting count. A failure leaves by
 * exception before the cache is filled, so only complete trees are stored.
 */
#include "spreadsheet/formula/formula_parser.h"

#include <charconv>
#include <cmath>

#include "spreadsheet/formula/a1_reference.h"
#include "spreadsheet/formula/ascii_text.h"
#include "spreadsheet/formula/formula_token.h"
#include "spreadsheet/formula/number_format_error.h"
#include "spreadsheet/formula/parse_cache.h"
#include "spreadsheet/model/spreadsheet_exception.h"

namespace qv::spreadsheet {

namespace {

constexpr std::size_t kCacheCapacityChars = 256 * 1024;

// Printed formulas wrap every operation in parentheses, and reading one such
// level back can take two descents (the parenthesis and a sign or a right
// operand), so this allows whatever the printer writes for a tree of the
// largest depth, and no more.
constexpr int kMaxParseNesting = 2 * kMaxFormulaDepth + 2;

// Optional "$", then 1 to 3 letters from `pos`; returns the end of the
// letters, or npos when the letters are missing or more than three.
std::size_t columnPartEnd(std::string_view word, std::size_t pos) {
  if (pos < word.size() && word[pos] == '$') ++pos;
  const std::size_t start = pos;
  while (pos < word.size() && isAsciiLetter(word[pos])) ++pos;
  const std::size_t letters = pos - start;
  // Four letters or more are no column here, so ABCD1 ends up as a name. npos never equals a
  // word's size, which lets isColumnName compare directly.
  return letters >= 1 && letters <= 3 ? pos : std::string_view::npos;
}

// "^\$?[A-Za-z]{1,3}$": a whole-column name.
bool isColumnName(std::string_view word) { return columnPartEnd(word, 0) == word.size(); }

// "^(\$?)([A-Za-z]{1,3})(\$?)([0-9]+)$": a cell reference such as $B$3.
std::optional<CellRefNode> cellReferenceOf(std::string_view word) {
  const std::size_t lettersEnd = columnPartEnd(word, 0);
  if (lettersEnd == std::string_view::npos) return std::nullopt;
  std::size_t digitsStart = lettersEnd;
  if (digitsStart < word.size() && word[digitsStart] == '$') ++digitsStart;
  const std::string_view digits = word.substr(digitsStart);
  if (digits.empty()) return std::nullopt;
  for (const char c : digits) {
    if (!isAsciiDigit(c)) return std::nullopt;
  }
  const auto row = parseDigits(digits);
  // The characters are known to be digits, so only a number too large for 64 bits gets here. It is
  // an error and does not fall back to a name.
  if (!row) throw NumberFormatError("Invalid integer \"" + std::string(digits) + "\"");
  // For $B$3 lettersEnd is 2 and digitsStart 3: the letters are "B", the position is column 1 and
  // row 2, and both parts are absolute.
  const bool columnAbsolute = word[0] == '$';
  const std::string_view letters = word.substr(columnAbsolute ? 1 : 0, lettersEnd - (columnAbsolute ? 1 : 0));
  CellRefNode ref;
  ref.column = columnNumber(letters) - 1;
  ref.row = *row - 1;
  ref.columnAbsolute = columnAbsolute;
  ref.rowAbsolute = digitsStart > lettersEnd;
  return ref;
}

double parseNumber(const std::string& text) {
  double value = 0;
  // from_chars ignores the locale, so the decimal separator stays a point. It may stop early,
  // which is why the end is compared as well.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Out of range counts as malformed: a literal that reads as infinity or
  // flushes to zero would print as a different formula.
  if (error != std::errc() || end != text.data() + text.size()) {
    throw NumberFormatError("Invalid double \"" + text + "\"");
  }
  return value;
}

// A higher number binds tighter. The -1 lies below any minimum parseExpression is given, so
// another operator ends its loop.
int precedenceOf(const std::string& op) {
  if (op == "=" || op == "<>" || op == "<" || op == ">" || op == "<=" || op == ">=") return 1;
  if (op == "&") return 2;
  if (op == "+" || op == "-") return 3;
  if (op == "*" || op == "/") return 4;
  if (op == "^") return 5;
  return -1;
}

// Good for one parse: the position is never reset. The token list does not change after
// construction, so pointers and references into it stay valid while the position moves.
class Parser {
 public:
  explicit Parser(std::vector<FormulaToken> tokens) : m_tokens(std::move(tokens)) {}

  FormulaNodePtr parseWhole() {
    FormulaNodePtr tree = parseExpression(1);
    // A token that cannot continue the expression just ends it, as the parenthesis in "1)" does,
    // so leftovers have to be refused here.
    if (current()) throw FormulaParseException("Unexpected trailing tokens in formula");
    return tree;
  }

 private:
  // Counts the recursive descents so that deeply nested text fails cleanly
  // instead of exhausting the stack.
  class NestingGuard {
   public:
    explicit NestingGuard(int& nesting) : m_nesting(nesting) {
      if (++m_nesting > kMaxParseNesting) {
        // A constructor that throws gets no destructor call, so the count is taken back by hand.
        --m_nesting;
        throw FormulaParseException("Formula is nested too deeply");
      }
    }
    ~NestingGuard() { --m_nesting; }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;

   private:
    int& m_nesting;
  };

  const FormulaToken* current() const { return m_index < m_tokens.size() ? &m_tokens[m_index] : nullptr; }
  const FormulaToken* peek(std::size_t ahead) const {
    return m_index + ahead < m_tokens.size() ? &m_tokens[m_index + ahead] : nullptr;
  }
  bool currentIs(TokKind kind) const { return current() && current()->kind == kind; }
  bool currentIsOp(std::string_view op) const { return currentIs(TokKind::op) && current()->text == op; }
  // Does not check for the end; a caller must have seen a current token first.
  const FormulaToken& take() { return m_tokens[m_index++]; }

  void expect(TokKind kind) {
    if (!currentIs(kind)) {
      throw FormulaParseException("Expected " + valueName(kind) + " in formula");
    }
    ++m_index;
  }

  FormulaNodePtr parseExpression(int minimum) {
    const NestingGuard guard(m_nesting);
    FormulaNodePtr left = parseUnary();
    while (currentIs(TokKind::op) && precedenceOf(current()->text) >= minimum) {
      const std::string op = take().text;
      // The right side accepts only tighter operators, which groups equal ones from the left: in
      // 8-3-2 it is read with minimum 4, stops at the second minus, and the loop builds (8-3)-2.
      // The same holds for ^, so 2^3^2 is (2^3)^2.
      FormulaNodePtr right = parseExpression(precedenceOf(op) + 1);
      left = FormulaNode::make(BinaryNode{op, std::move(left), std::move(right)});
    }
    return left;
  }

  // A sign binds tighter than any binary operator, so -2^2 is (-2)^2, but looser than the percent
  // suffix, so -5% is -(5%).
  FormulaNodePtr parseUnary() {
    if (currentIsOp("-") || currentIsOp("+")) {
      // A row of signs recurses here without passing through parseExpression, so each sign must be
      // counted.
      const NestingGuard guard(m_nesting);
      const std::string op = take().text;
      return FormulaNode::make(UnaryNode{op, parseUnary()});
    }
    FormulaNodePtr node = parseRange();
    while (currentIsOp("%")) {
      ++m_index;
      node = FormulaNode::make(UnaryNode{"%", std::move(node)});
    }
    return node;
  }

  FormulaNodePtr parseRange() {
    FormulaNodePtr first = parsePrimary();
    // Takes one colon at most. In A1:B2:C3 the second colon is left over, and no caller accepts
    // it.
    if (!currentIs(TokKind::colon)) return first;
    ++m_index;
    const FormulaNodePtr second = parsePrimary();
    return FormulaNode::make(RangeNode{endpoint(*first), endpoint(*second)});
  }

  // Turns an operand into a range end. In 3:5 the ends arrive as numbers and become rows 2 and 4;
  // in A:C they arrive as names, since a cell reference needs digits, and become columns 0 and 2.
  static CellRefNode endpoint(const FormulaNode& node) {
    if (const auto* ref = node.as<CellRefNode>()) return *ref;
    if (const auto* number = node.as<NumberNode>()) {
      const double whole = std::trunc(number->value);
      // Tested before the cast, because converting a double outside the 64-bit range is undefined.
      // The upper bound is excluded since 2^63 itself does not fit.
      if (whole >= -9223372036854775808.0 && whole < 9223372036854775808.0) {
        CellRefNode row;
        row.row = static_cast<std::int64_t>(whole) - 1;
        return row;
      }
    }
    if (const auto* name = node.as<NameNode>(); name && isColumnName(name->name)) {
      const bool absolute = name->name[0] == '$';
      CellRefNode column;
      column.column = columnNumber(std::string_view(name->name).substr(absolute ? 1 : 0)) - 1;
      column.columnAbsolute = absolute;
      column.sheet = name->sheet;
      return column;
    }
    throw FormulaParseException("Invalid range endpoint");
  }

  FormulaNodePtr parsePrimary() {
    const FormulaToken* token = current();
    if (!token) throw FormulaParseException("Unexpected end of formula");
    switch (token->kind) {
      case TokKind::number: return FormulaNode::make(NumberNode{parseNumber(take().text)});
      case TokKind::string: return FormulaNode::make(StringNode{take().text});
      case TokKind::error: return FormulaNode::make(ErrorNode{take().text});
      case TokKind::lparen: {
        ++m_index;
        FormulaNodePtr inner = parseExpression(1);
        expect(TokKind::rparen);
        // Parentheses leave no node of their own; the grouping lives in the shape of the tree.
        return inner;
      }
      case TokKind::word: return parseWordPrimary();
      case TokKind::quotedSheet: {
        const std::string sheet = take().text;
        expect(TokKind::bang);
        return parseQualified(sheet);
      }
      case TokKind::structured: return structuredRef(take().text);
      // These kinds cannot begin an operand; leading signs were already taken by parseUnary.
      case TokKind::op:
      case TokKind::rparen:
      case TokKind::comma:
      case TokKind::colon:
      case TokKind::bang: break;
    }
    throw FormulaParseException("Unexpected token \"" + token->text + "\"");
  }

  FormulaNodePtr parseWordPrimary() {
    const FormulaToken* next = peek(1);
    const std::string word = take().text;
    // Tested before the other readings, because a function name can look like a cell: LOG10( is a
    // call, while LOG10 alone is column LOG, row 10.
    if (next && next->kind == TokKind::lparen) return parseCall(word);
    if (next && next->kind == TokKind::bang) {
      ++m_index;
      return parseQualified(word);
    }
    const std::string upper = upperAscii(word);
    if (upper == "TRUE" || upper == "FALSE") return FormulaNode::make(BooleanNode{upper == "TRUE"});
    if (auto ref = cellReferenceOf(word)) return FormulaNode::make(std::move(*ref));
    return FormulaNode::make(NameNode{word, std::nullopt});
  }

  FormulaNodePtr parseCall(const std::string& name) {
    expect(TokKind::lparen);
    std::vector<FormulaNodePtr> arguments;
    if (!currentIs(TokKind::rparen)) {
      while (true) {
        // A comma or the closing parenthesis where an argument should start means an empty one:
        // F(1,) has two arguments, the second missing, while F() has none.
        const bool empty = currentIs(TokKind::comma) || currentIs(TokKind::rparen);
        arguments.push_back(empty ? FormulaNode::missingArg() : parseExpression(1));
        if (!currentIs(TokKind::comma)) break;
        ++m_index;
      }
    }
    expect(TokKind::rparen);
    return FormulaNode::make(CallNode{name, std::move(arguments)});
  }

  // The sheet qualifies one primary; of a parenthesised range only the
  // start carries it.
  FormulaNodePtr parseQualified(const std::string& sheet) {
    // A chain such as a!b!c alternates between this method and parsePrimary without reaching
    // parseExpression, so it is counted here.
    const NestingGuard guard(m_nesting);
    const FormulaNodePtr node = parsePrimary();
    // In Sheet1!A:C only the A is read here. The name keeps the sheet until parseRange sees the
    // colon and endpoint copies it to the column.
    if (const auto* name = node->as<NameNode>()) return FormulaNode::make(NameNode{name->name, sheet});
    if (const auto* ref = node->as<CellRefNode>()) {
      CellRefNode qualified = *ref;
      qualified.sheet = sheet;
      return FormulaNode::make(std::move(qualified));
    }
    if (const auto* range = node->as<RangeNode>()) {
      RangeNode qualified = *range;
      qualified.start.sheet = sheet;
      return FormulaNode::make(std::move(qualified));
    }
    throw FormulaParseException("Invalid sheet-qualified reference");
  }

  // Needs a token that holds a "[" and ends with its closing bracket. Sales[Qty] has the bracket
  // at 5 and length 10, so the table is "Sales" and the specifier the 3 characters from 6, "Qty";
  // a bracket at 0 means no table.
  static FormulaNodePtr structuredRef(const std::string& text) {
    const std::size_t open = text.find('[');
    StructuredRefNode ref;
    if (open > 0) ref.table = text.substr(0, open);
    ref.specifier = text.substr(open + 1, text.size() - open - 2);
    return FormulaNode::make(std::move(ref));
  }

  std::vector<FormulaToken> m_tokens;
  std::size_t m_index = 0;
  int m_nesting = 0;
};

ParseCache& parseCache() {
  // Created on first use and then shared by all later calls.
  static ParseCache cache(kCacheCapacityChars);
  return cache;
}

}  // namespace

FormulaNodePtr parseFormula(std::string_view text) {
  // The key is the text as given, so "=A1" and "A1" are looked up separately although they parse
  // alike.
  if (auto cached = parseCache().find(text)) return std::move(*cached);
  const std::string_view body = text.starts_with('=') ? text.substr(1) : text;
  FormulaNodePtr tree = Parser(tokenizeFormula(body)).parseWhole();
  parseCache().insert(text, tree);
  return tree;
}

}  // namespace qv::spreadsheet
