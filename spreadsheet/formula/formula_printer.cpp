/*
 * Turns a formula tree back into text by walking it depth first and appending to one shared output
 * string. Unary and binary operations get their own parentheses, so the text needs no knowledge of
 * operator precedence and reads back with the same grouping. Small helpers handle the parts with
 * their own spelling rules: sheet names, numbers, row numbers and cell references. The tree is
 * only read, so one that is shared can be printed.
 */
#include "spreadsheet/formula/formula_printer.h"

#include <charconv>
#include <cmath>

#include "spreadsheet/formula/a1_reference.h"
#include "spreadsheet/formula/ascii_text.h"

namespace qv::spreadsheet {

namespace {

// "^[A-Za-m_z][A-Za-z0-9_.]*$" is written bare.
bool isBareSheetName(const std::string& name) {
  // An empty name or one starting with a digit needs quotes, as in '2024'!A1; any ASCII letter or
  // an underscore may start a bare name.
  if (name.empty() || !(isAsciiLetter(name[0]) || name[0] == '_')) return false;
  for (const char c : name) {
    if (!(isAsciiLetter(c) || isAsciiDigit(c) || c == '_' || c == '.')) return false;
  }
  return true;
}

// Doubles each quote inside the text, which the tokenizer undoes: It's becomes 'It''s'. Sheet
// names and string literals share this rule.
std::string quoted(const std::string& text, char quote) {
  std::string out(1, quote);
  for (const char c : text) {
    out.push_back(c);
    if (c == quote) out.push_back(quote);
  }
  out.push_back(quote);
  return out;
}

void appendSheet(std::string& out, const std::optional<std::string>& sheet) {
  if (!sheet) return;
  out += isBareSheetName(*sheet) ? *sheet : quoted(*sheet, '\'');
  out += '!';
}

// Whole values inside the 64-bit range print as integers ("2.0" as 2), any
// other as the shortest text that reads back to the same value, with the
// exponent's leading zeros dropped ("1e-07" as 1e-7).
std::string numberText(double value) {
  // The range is tested before the cast because converting a double outside it is undefined. The
  // upper bound is exclusive, as 2^63 itself does not fit; 1e20 therefore takes the path below and
  // prints as 1e+20.
  if (std::isfinite(value) && std::trunc(value) == value && value >= -9223372036854775808.0 &&
      value < 9223372036854775808.0) {
    return std::to_string(static_cast<std::int64_t>(value));
  }
  char buffer[64];
  // to_chars writes no terminating null, so the returned end pointer sets the length.
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  std::string text(buffer, end);
  const auto exponent = text.find('e');
  if (exponent != std::string::npos) {
    std::size_t digits = exponent + 1;
    if (digits < text.size() && (text[digits] == '-' || text[digits] == '+')) ++digits;
    // Stops before the last character so that at least one exponent digit stays. In "1e-07" digits
    // is 3 and zeros ends at 4, so one character is erased.
    std::size_t zeros = digits;
    while (zeros + 1 < text.size() && text[zeros] == '0') ++zeros;
    text.erase(digits, zeros - digits);
  }
  return text;
}

// Row index + 1 without overflow at either end of the 64-bit range.
std::string rowText(std::int64_t row) {
  // The largest index, 9223372036854775807, prints as 9223372036854775808, which only the unsigned
  // sum can hold.
  return row >= 0 ? std::to_string(static_cast<std::uint64_t>(row) + 1) : std::to_string(row + 1);
}

void appendCellRef(std::string& out, const CellRefNode& ref) {
  appendSheet(out, ref.sheet);
  // Either part may be absent: the ends of A:C have no row and those of 2:5 no column.
  if (ref.column) {
    if (ref.columnAbsolute) out += '$';
    out += columnLetters(*ref.column);
  }
  if (ref.row) {
    if (ref.rowAbsolute) out += '$';
    out += rowText(*ref.row);
  }
}

// Recursion is bounded by the tree's depth, which node construction caps.
void appendNode(std::string& out, const FormulaNode& node) {
  std::visit(
      [&out](const auto& n) {
        using T = std::decay_t<decltype(n)>;
        if constexpr (std::is_same_v<T, NumberNode>) {
          out += numberText(n.value);
        } else if constexpr (std::is_same_v<T, StringNode>) {
          out += quoted(n.text, '"');
        } else if constexpr (std::is_same_v<T, BooleanNode>) {
          out += n.value ? "TRUE" : "FALSE";
        } else if constexpr (std::is_same_v<T, ErrorNode>) {
          out += n.text;
        } else if constexpr (std::is_same_v<T, CellRefNode>) {
          appendCellRef(out, n);
        } else if constexpr (std::is_same_v<T, RangeNode>) {
          appendCellRef(out, n.start);
          out += ':';
          appendCellRef(out, n.end);
        } else if constexpr (std::is_same_v<T, NameNode>) {
          appendSheet(out, n.sheet);
          out += n.name;
        } else if constexpr (std::is_same_v<T, UnaryNode>) {
          out += '(';
          // Percent is the one operator written after its operand: (10%) but (-1).
          if (n.op == "%") {
            appendNode(out, *n.operand);
            out += "%)";
          } else {
            out += n.op;
            appendNode(out, *n.operand);
            out += ')';
          }
        } else if constexpr (std::is_same_v<T, BinaryNode>) {
          out += '(';
          appendNode(out, *n.left);
          out += n.op;
          appendNode(out, *n.right);
          out += ')';
        } else if constexpr (std::is_same_v<T, CallNode>) {
          out += upperAscii(n.name);
          out += '(';
          for (std::size_t i = 0; i < n.arguments.size(); ++i) {
            // Commas depend on position, not on content, so an omitted argument keeps its place:
            // IF(A1,,B1).
            if (i > 0) out += ',';
            appendNode(out, *n.arguments[i]);
          }
          out += ')';
        } else if constexpr (std::is_same_v<T, MissingArgNode>) {
          // An empty argument prints as nothing.
        } else if constexpr (std::is_same_v<T, StructuredRefNode>) {
          if (n.table) out += *n.table;
          out += '[';
          out += n.specifier;
          out += ']';
        }
      },
      node.value());
}

}  // namespace

std::string printFormula(const FormulaNode& node) {
  std::string out;
  appendNode(out, node);
  return out;
}

}  // namespace qv::spreadsheet
