/*
 * Splits formula text into tokens in one pass from left to right, choosing the token type from the
 * character at the current position and at most a short look ahead. Only brackets need a search
 * for their closing partner before a token is accepted. The readers share one position and leave
 * it just past what they consumed, which the next round relies on. Malformed numbers and unclosed
 * quotes still yield tokens; a character that starts none ends the run with an exception.
 */
#include <algorithm>
#include <climits>
#include <optional>

#include "spreadsheet/formula/ascii_text.h"
#include "spreadsheet/formula/formula_token.h"
#include "spreadsheet/model/spreadsheet_exception.h"

namespace qv::spreadsheet {

namespace {

// "$" and "." belong to words, so $A$1 and _xlfn.concat are single tokens.
bool isWordChar(char c) { return isAsciiLetter(c) || isAsciiDigit(c) || c == '$' || c == '.' || c == '_'; }
// "/" and "!" let #DIV/0! stay whole, while "+" ends it, so #DIV/0!+#N/A gives three tokens.
bool isErrorChar(char c) { return isAsciiLetter(c) || isAsciiDigit(c) || c == '!' || c == '.' || c == '/' || c == '?'; }
bool isUtf8Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Good for one run, which moves the position to the end and gives the token list away.
class Tokenizer {
 public:
  explicit Tokenizer(std::string_view text) : m_text(text) {}

  std::vector<FormulaToken> run() {
    // Each branch advances m_pos or throws; one that did neither would loop forever.
    while (m_pos < m_text.size()) {
      const char c = m_text[m_pos];
      if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
        ++m_pos;
      } else if (isAsciiDigit(c) || (c == '.' && isAsciiDigit(at(m_pos + 1)))) {
        // A dot counts as a number only with a digit after it; a lone dot reaches the failure
        // branch.
        readNumber();
      } else if (c == '"' || c == '\'') {
        m_tokens.push_back({c == '"' ? TokKind::string : TokKind::quotedSheet, readQuoted(c)});
      } else if (c == '#') {
        const std::size_t start = m_pos++;
        while (m_pos < m_text.size() && isErrorChar(m_text[m_pos])) ++m_pos;
        push(TokKind::error, start);
      } else if (c == '<') {
        const char next = at(m_pos + 1);
        pushOp(next == '=' || next == '>' ? 2 : 1);
      } else if (c == '>') {
        pushOp(at(m_pos + 1) == '=' ? 2 : 1);
      } else if (std::string_view("+-*/^&=%").find(c) != std::string_view::npos) {
        pushOp(1);
      } else if (const auto kind = punctuationKind(c)) {
        // A "!" gets here only outside an error text, which has already taken its own.
        m_tokens.push_back({*kind, std::string(1, c)});
        ++m_pos;
      } else if (isAsciiLetter(c) || c == '_' || c == '$') {
        readWord();
      } else if (const auto end = c == '[' ? matchingBracket(m_pos) : std::nullopt) {
        // The token text keeps both brackets, as in [@Amount]. An unclosed "[" has no match and
        // fails below.
        const std::size_t start = m_pos;
        m_pos = *end + 1;
        push(TokKind::structured, start);
      } else {
        failUnexpectedCharacter();
      }
    }
    return std::move(m_tokens);
  }

 private:
  // Gives a null character past the end, which equals none of the characters looked for, so
  // look-ahead needs no bounds check.
  char at(std::size_t i) const { return i < m_text.size() ? m_text[i] : '\0'; }

  void push(TokKind kind, std::size_t start) {
    // Takes the text from start to m_pos, so the position must already be past the token.
    m_tokens.push_back({kind, std::string(m_text.substr(start, m_pos - start))});
  }

  void pushOp(std::size_t length) {
    const std::size_t start = m_pos;
    m_pos += length;
    push(TokKind::op, start);
  }

  static std::optional<TokKind> punctuationKind(char c) {
    switch (c) {
      case '(': return TokKind::lparen;
      case ')': return TokKind::rparen;
      case ',': return TokKind::comma;
      case ':': return TokKind::colon;
      case '!': return TokKind::bang;
      default: return std::nullopt;
    }
  }

  void skipDigits() {
    while (m_pos < m_text.size() && isAsciiDigit(m_text[m_pos])) ++m_pos;
  }

  // Any of the runs may be empty; the parser's number reader rejects
  // texts such as "1e" later.
  void readNumber() {
    const std::size_t start = m_pos;
    skipDigits();
    if (at(m_pos) == '.') {
      ++m_pos;
      skipDigits();
    }
    // The "e" is taken even without digits after it: 1e+A1 splits into the number "1e+" and the
    // word "A1".
    if (at(m_pos) == 'e' || at(m_pos) == 'E') {
      ++m_pos;
      if (at(m_pos) == '+' || at(m_pos) == '-') ++m_pos;
      skipDigits();
    }
    push(TokKind::number, start);
  }

  // Up to the next quote that is not doubled; an unclosed text runs to the
  // end.
  std::string readQuoted(char quote) {
    std::string content;
    ++m_pos;
    while (m_pos < m_text.size()) {
      const char c = m_text[m_pos++];
      if (c != quote) {
        content.push_back(c);
      } else if (at(m_pos) == quote) {
        // Two quotes stand for one, and both are passed here; otherwise the second would end the
        // text.
        content.push_back(quote);
        ++m_pos;
      } else {
        break;
      }
    }
    return content;
  }

  void readWord() {
    const std::size_t start = m_pos;
    while (m_pos < m_text.size() && isWordChar(m_text[m_pos])) ++m_pos;
    // Table1[[#Headers],[Amount]] becomes one token. Without a closing bracket the word stands
    // alone and the "[" fails in the next round.
    const auto end = at(m_pos) == '[' ? matchingBracket(m_pos) : std::nullopt;
    if (end) m_pos = *end + 1;
    push(end ? TokKind::structured : TokKind::word, start);
  }

  // The "]" that closes the "[" at open, counting nesting; a single quote
  // makes the next character plain text.
  std::optional<std::size_t> matchingBracket(std::size_t open) const {
    int depth = 0;
    for (std::size_t i = open; i < m_text.size(); ++i) {
      const char c = m_text[i];
      if (c == '\'') {
        ++i;
      } else if (c == '[') {
        ++depth;
      } else if (c == ']') {
        // For "[[#Headers],[Amount]]" the depth runs 1, 2, 1, 2, 1, and the last bracket, met at
        // depth 1, is the match.
        if (depth == 1) return i;
        --depth;
      }
    }
    return std::nullopt;
  }

  [[noreturn]] void failUnexpectedCharacter() const {
    // Takes the whole UTF-8 character, up to four bytes, so that the message does not cut it in
    // half.
    std::size_t end = m_pos + 1;
    while (end < m_text.size() && end - m_pos < 4 && isUtf8Continuation(m_text[end])) ++end;
    // The position counts characters, not bytes.
    std::size_t position = 0;
    // Continuation bytes add nothing, so a two-byte letter before the fault counts as one.
    for (std::size_t i = 0; i < m_pos; ++i) position += isUtf8Continuation(m_text[i]) ? 0 : 1;
    throw FormulaParseException(
        "Unexpected character \"" + std::string(m_text.substr(m_pos, end - m_pos)) + "\" in formula",
        std::string(m_text), static_cast<int>(std::min<std::size_t>(position, INT_MAX)));
  }

  // A view, so the caller's text must outlive the tokenizer; tokens hold their own copies.
  std::string_view m_text;
  std::size_t m_pos = 0;
  std::vector<FormulaToken> m_tokens;
};

}  // namespace

std::string toString(const FormulaToken& token) { return valueName(token.kind) + ":" + token.text; }

std::vector<FormulaToken> tokenizeFormula(std::string_view text) { return Tokenizer(text).run(); }

}  // namespace qv::spreadsheet
