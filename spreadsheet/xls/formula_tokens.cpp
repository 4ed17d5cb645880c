/*
 * Turns the token bytes of a BIFF8 formula into text in two steps. FormulaTokenReader walks the
 * tokens once, takes array values and rectangle lists from the extra bytes in the order the tokens
 * ask for them, and builds a FormulaTree. Writing that tree then gives the text for one cell, so
 * one tree can serve many cells with different bases. Input the reader cannot handle throws
 * GiveUp, which FormulaTextMaker::read turns into false. The maker keeps its scratch tree and node
 * stack between calls and caches the trees of shared bodies.
 */
#include "spreadsheet/xls/formula_tokens.h"

#include "spreadsheet/cfb/utf16_text.h"
#include "spreadsheet/xls/function_table.h"
#include "spreadsheet/xls/sheet_name_quoting.h"
#include "spreadsheet/xls/xls_numbers.h"

#include <bit>
#include <vector>

namespace qv::spreadsheet {

namespace {

// Thrown inside the reader when the formula cannot be written as text.
struct GiveUp {};

// Longer formula text than this is given up on: it is far past what any
// spreadsheet program writes, and a shared formula's text is stored once
// for every cell that shares it.
constexpr std::size_t kLongestFormulaText = 8192;

// Indexed by token minus 0x03, so the order is that of tokens 0x03 to 0x11: 0x07 gives entry 4,
// "^", and 0x0E gives entry 11, "<>".
constexpr const char* kBinaryOperators[] = {
    "+", "-", "*", "/", "^", "&", "<", "<=", "=", ">=", ">", "<>", " ", ",", ":"};

std::string quotedText(std::string_view text) {
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

// Bounds-checked little-endian reads from token or extra bytes.
class ByteSource {
 public:
  explicit ByteSource(std::string_view bytes) : m_bytes(bytes) {}

  bool atEnd() const { return m_position >= m_bytes.size(); }
  std::uint8_t byte() {
    require(1);
    return static_cast<std::uint8_t>(m_bytes[m_position++]);
  }
  // The low byte is read in its own statement because C++ leaves the evaluation order of the
  // operands of | open; two reads in one expression could swap the bytes.
  std::uint16_t u16() {
    std::uint16_t low = byte();
    return static_cast<std::uint16_t>(low | byte() << 8);
  }
  std::uint16_t peekU16() const {
    if (m_bytes.size() - m_position < 2) throw GiveUp{};
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(m_bytes[m_position]) |
                                      static_cast<std::uint8_t>(m_bytes[m_position + 1]) << 8);
  }
  std::uint32_t u32() {
    std::uint32_t low = u16();
    return low | static_cast<std::uint32_t>(u16()) << 16;
  }
  double number() {
    std::uint64_t low = u32();
    return std::bit_cast<double>(low | static_cast<std::uint64_t>(u32()) << 32);
  }
  void skip(std::uint64_t count) {
    require(count);
    m_position += count;
  }
  // The count is in characters, so three two-byte characters take six bytes. One-byte characters
  // are code points 0 to 255: 0xE9 becomes the UTF-8 bytes C3 A9.
  std::string characters(std::size_t count, bool twoByte) {
    std::size_t width = twoByte ? 2 : 1;
    require(std::uint64_t{count} * width);
    std::string_view raw = m_bytes.substr(m_position, count * width);
    m_position += count * width;
    if (!twoByte) {
      std::string text;
      for (char c : raw) appendUtf8(text, static_cast<unsigned char>(c));
      return text;
    }
    std::u16string units;
    for (std::size_t i = 0; i < count; ++i)
      units.push_back(static_cast<char16_t>(static_cast<unsigned char>(raw[2 * i]) |
                                            static_cast<unsigned char>(raw[2 * i + 1]) << 8));
    return utf16ToUtf8(units);
  }

 private:
  // The position never passes the end, so the subtraction cannot wrap. Adding the count to the
  // position instead could overflow.
  void require(std::uint64_t count) const {
    if (count > m_bytes.size() - m_position) throw GiveUp{};
  }

  std::string_view m_bytes;
  std::size_t m_position = 0;
};

// Reads the tokens in reverse Polish order into a tree: operands are
// pushed on a stack of nodes, operators and functions take their operands
// from it, and the one node left at the end is the formula.
class FormulaTokenReader {
 public:
  FormulaTokenReader(std::string_view tokens, std::string_view extra, const FormulaContext& context, FormulaTree& tree,
                     std::vector<std::size_t>& stack)
      : m_tokens(tokens), m_extra(extra), m_context(context), m_tree(tree), m_stack(stack) {
    m_tree.clear();
    m_stack.clear();
  }

  void read() {
    while (!m_tokens.atEnd()) {
      std::uint8_t token = m_tokens.byte();
      if (token >= 0x80) throw GiveUp{};
      // Tokens 0x20 to 0x7F form three ranges of 32 with the same operands in each; the low five
      // bits pick one, so 0x24, 0x44 and 0x64 are all a cell reference.
      if (token >= 0x20) {
        operandToken(token & 0x1F);
      } else {
        baseToken(token);
      }
    }
    // An empty stack means there is no operand at all, and several nodes mean operands that no
    // operator joined.
    if (m_stack.size() != 1) throw GiveUp{};
    m_tree.root = m_stack.back();
  }

 private:
  void push(std::string text) { push(std::move(text), 0, "", ""); }

  // A node over the top count operands of the stack, which it replaces.
  void push(std::string open, std::size_t count, std::string_view separator, std::string_view close) {
    push(TextNode{.open = std::move(open), .separator = separator, .close = close}, count);
  }

  // Every node is added here. The top count entries of the stack, oldest first, become a
  // contiguous run of operands starting at first, and the new node's index replaces them. For 1+2
  // the stack holds nodes 0 and 1; both move to operands, node 2 gets first 0 and count 2, and the
  // stack is left with 2. Operands therefore always have lower indexes than their parent.
  void push(TextNode node, std::size_t count) {
    if (m_stack.size() < count) throw GiveUp{};
    node.first = m_tree.operands.size();
    node.count = count;
    m_tree.operands.insert(m_tree.operands.end(), m_stack.end() - static_cast<std::ptrdiff_t>(count), m_stack.end());
    m_stack.resize(m_stack.size() - count);
    m_stack.push_back(m_tree.nodes.size());
    m_tree.nodes.push_back(std::move(node));
  }

  // A cell (one reference) or an area (two) after an optional sheet prefix.
  void pushReferences(std::string prefix, std::uint8_t count) {
    // An area stores both rows before both columns, hence the reading order below. The fields are
    // kept raw, because the base cell is known only when the tree is written.
    TextNode node{.open = std::move(prefix), .referenceCount = count};
    if (count == 1) {
      node.references[0].row = m_tokens.u16();
      node.references[0].columnField = m_tokens.u16();
    } else {
      node.references[0].row = m_tokens.u16();
      node.references[1].row = m_tokens.u16();
      node.references[0].columnField = m_tokens.u16();
      node.references[1].columnField = m_tokens.u16();
    }
    push(std::move(node), 0);
  }

  void baseToken(std::uint8_t token) {
    switch (token) {
      case 0x12: push("+", 1, "", ""); return;
      case 0x13: push("-", 1, "", ""); return;
      case 0x14: push("", 1, "", "%"); return;
      case 0x15: push("(", 1, "", ")"); return;
      case 0x16: push(""); return;
      case 0x17: {
        std::uint8_t count = m_tokens.byte();
        bool twoByte = (m_tokens.byte() & 0x01) != 0;
        push(quotedText(m_tokens.characters(count, twoByte)));
        return;
      }
      case 0x19: attribute(); return;
      case 0x1C: push(std::string(errorText(m_tokens.byte()))); return;
      case 0x1D: push(m_tokens.byte() != 0 ? "TRUE" : "FALSE"); return;
      case 0x1E: push(std::to_string(m_tokens.u16())); return;
      case 0x1F: push(numberText(m_tokens.number())); return;
      default: break;
    }
    if (token >= 0x03 && token <= 0x11) {
      push("", 2, kBinaryOperators[token - 0x03], "");
      return;
    }
    throw GiveUp{};
  }

  // Flag 0x04 is followed by value + 1 two-byte entries, so a value of 2 skips 6 bytes. Flag 0x10
  // is a SUM of one argument and wraps the top operand. Other attributes leave the stack as it is.
  void attribute() {
    std::uint8_t flags = m_tokens.byte();
    std::uint16_t value = m_tokens.u16();
    if (flags & 0x04) {
      m_tokens.skip((std::uint64_t{value} + 1) * 2);
    } else if (flags & 0x10) {
      push("SUM(", 1, "", ")");
    }
  }

  void operandToken(std::uint8_t kind) {
    switch (kind) {
      case 0x00:
        m_tokens.skip(7);
        push(arrayConstantText());
        return;
      case 0x01: {
        const XlsFunction* function = xlsFunction(m_tokens.u16());
        // A negative argumentCount marks a function such as SUM that takes a variable number of
        // arguments, and this token carries no count.
        if (!function || function->argumentCount < 0) throw GiveUp{};
        callFunction(function->name, static_cast<std::size_t>(function->argumentCount));
        return;
      }
      case 0x02: variableFunction(); return;
      case 0x03: {
        std::uint16_t index = m_tokens.u16();
        m_tokens.skip(2);
        // Indexes start at 1: index 3 is definedNames[2], and 0 stands for no name.
        if (index == 0 || index > m_context.definedNames.size()) throw GiveUp{};
        const std::string& name = m_context.definedNames[index - 1];
        if (name.empty()) throw GiveUp{};
        push(name);
        return;
      }
      case 0x04:
      case 0x0C: pushReferences("", 1); return;
      case 0x05:
      case 0x0D: pushReferences("", 2); return;
      case 0x06:
        // This token and the next two cases push nothing, because the tokens after them give the
        // operand. This one also owns a list in the extra data: a two-byte count, then 8 bytes for
        // each rectangle. The peek does not advance, so the skip adds 2. Without it a later array
        // constant would start reading at the wrong place.
        m_tokens.skip(6);
        m_extra.skip(std::uint64_t{m_extra.peekU16()} * 8 + 2);
        return;
      case 0x07:
      case 0x08: m_tokens.skip(6); return;
      case 0x09: m_tokens.skip(2); return;
      case 0x0A:
        m_tokens.skip(4);
        push("#REF!");
        return;
      case 0x0B:
        m_tokens.skip(8);
        push("#REF!");
        return;
      case 0x1A: pushReferences(sheetPrefix(m_tokens.u16()), 1); return;
      case 0x1B: pushReferences(sheetPrefix(m_tokens.u16()), 2); return;
      case 0x1C: {
        std::string prefix = sheetPrefix(m_tokens.u16());
        m_tokens.skip(4);
        push(prefix + "#REF!");
        return;
      }
      case 0x1D: {
        std::string prefix = sheetPrefix(m_tokens.u16());
        m_tokens.skip(8);
        push(prefix + "#REF!");
        return;
      }
      default: throw GiveUp{};
    }
  }

  // The top bit of each field is not part of its number and is masked off: 0x8004 is function 4,
  // SUM.
  void variableFunction() {
    std::size_t count = m_tokens.byte() & 0x7F;
    int index = m_tokens.u16() & 0x7FFF;
    if (index != 255) {
      const XlsFunction* function = xlsFunction(index);
      if (!function) throw GiveUp{};
      callFunction(function->name, count);
      return;
    }
    // A user-defined or add-in function: its name is the first operand.
    if (count == 0) throw GiveUp{};
    // The arguments are wrapped first, then joined to the name below them on the stack. For
    // MYFUNC, 1 and 2 with a count of 3, the first push makes (1,2) and the second MYFUNC(1,2).
    push("(", count - 1, ",", ")");
    push("", 2, "", "");
  }

  void callFunction(std::string_view name, std::size_t count) { push(std::string(name) + "(", count, ",", ")"); }

  std::string sheetPrefix(std::uint16_t ixti) const {
    if (ixti >= m_context.xtiEntries.size()) throw GiveUp{};
    const XtiEntry& entry = m_context.xtiEntries[ixti];
    if (entry.supportingLink >= m_context.selfLinks.size() || !m_context.selfLinks[entry.supportingLink])
      throw GiveUp{};
    // This has to come before the range check: 0xFFFE and 0xFFFF are past any list of names and
    // would give up the whole formula instead of writing #REF!!A1.
    if (entry.firstSheet > 0xFFFD || entry.lastSheet > 0xFFFD) return "#REF!!";
    const auto& names = m_context.sheetNames;
    if (entry.firstSheet >= names.size() || entry.lastSheet >= names.size()) throw GiveUp{};
    std::string name = names[entry.firstSheet];
    if (entry.lastSheet != entry.firstSheet) name += ":" + names[entry.lastSheet];
    return quoteSheetName(name) + "!";
  }

  // Both sizes are stored less one, so 1 and 1 mean two columns and two rows, written row by row
  // as {1,2;3,4}. Each value takes at least one byte, so large sizes over short data soon end in
  // GiveUp.
  std::string arrayConstantText() {
    unsigned columns = m_extra.byte() + 1u;
    unsigned rows = m_extra.u16() + 1u;
    std::string text = "{";
    for (unsigned row = 0; row < rows; ++row) {
      if (row > 0) text += ';';
      for (unsigned column = 0; column < columns; ++column) {
        if (column > 0) text += ',';
        text += arrayValueText();
      }
    }
    return text + "}";
  }

  std::string arrayValueText() {
    switch (m_extra.byte()) {
      case 0x01: return numberText(m_extra.number());
      case 0x02: {
        std::uint16_t count = m_extra.u16();
        std::uint8_t flags = m_extra.byte();
        // The two optional sizes come before the characters, but the data they measure comes after
        // them: 4 bytes for each run, plus the extended bytes.
        std::uint64_t runs = (flags & 0x08) ? m_extra.u16() : 0;
        std::uint64_t extended = (flags & 0x04) ? m_extra.u32() : 0;
        std::string value = m_extra.characters(count, (flags & 0x01) != 0);
        m_extra.skip(extended + 4 * runs);
        return quotedText(value);
      }
      case 0x04: {
        bool value = m_extra.byte() != 0;
        m_extra.skip(7);
        return value ? "TRUE" : "FALSE";
      }
      case 0x10: {
        std::string value(errorText(m_extra.byte()));
        m_extra.skip(7);
        return value;
      }
      default: throw GiveUp{};
    }
  }

  ByteSource m_tokens;
  ByteSource m_extra;
  const FormulaContext& m_context;
  FormulaTree& m_tree;
  std::vector<std::size_t>& m_stack;
};

}  // namespace

// Only a reference is kept, so the context has to outlive the maker.
FormulaTextMaker::FormulaTextMaker(const FormulaContext& context) : m_context(context) {}

std::optional<std::string> FormulaTextMaker::text(std::string_view tokens, std::string_view extra, bool relative,
                                                  int baseRow, int baseColumn) {
  if (!read(tokens, extra, m_tree)) return std::nullopt;
  return m_tree.write(relative, baseRow, baseColumn, kLongestFormulaText);
}

std::optional<std::string> FormulaTextMaker::bodyText(std::string_view tokens, std::string_view extra, bool relative,
                                                      int baseRow, int baseColumn) {
  if (tokens.empty()) return std::nullopt;
  // The key is the address of the tokens, not their content, so the stream must stay in place and
  // unchanged while the maker is in use. The extra bytes matter only on the first call. A failed
  // read leaves the entry empty, which keeps later cells from trying again.
  auto [body, added] = m_bodies.try_emplace(tokens.data());
  if (added) {
    FormulaTree tree;
    if (read(tokens, extra, tree)) body->second = std::move(tree);
  }
  if (!body->second) return std::nullopt;
  return body->second->write(relative, baseRow, baseColumn, kLongestFormulaText);
}

bool FormulaTextMaker::readSharedTree(std::string_view tokens, std::string_view extra, FormulaTree& tree) {
  if (!read(tokens, extra, tree)) return false;
  // A reference writes two characters ("A1") to nine ("$IV$65536"), the
  // rest of the text is the same at every cell.
  std::string text;
  if (!tree.writeInto(text, true, 0, 0, kLongestFormulaText)) return false;
  // Each reference can grow by at most 9 - 2 = 7 characters. A1+B1 has 5, and 5 + 7 * 2 = 19 is
  // the length of $IV$65536+$IV$65536. The bound may refuse a formula that would still fit at its
  // real cells.
  return text.size() + 7 * tree.referenceCount() <= kLongestFormulaText;
}

std::size_t FormulaTextMaker::longestText() { return kLongestFormulaText; }

// After false the tree may hold part of a formula and must not be written; the next read clears
// it.
bool FormulaTextMaker::read(std::string_view tokens, std::string_view extra, FormulaTree& tree) {
  if (tokens.empty()) return false;
  try {
    FormulaTokenReader(tokens, extra, m_context, tree, m_stack).read();
    return true;
  } catch (const GiveUp&) {
    return false;
  }
}

std::optional<std::string> formulaTextFromTokens(std::string_view tokens, std::string_view extra,
                                                 const FormulaContext& context, bool relative, int baseRow,
                                                 int baseColumn) {
  return FormulaTextMaker(context).text(tokens, extra, relative, baseRow, baseColumn);
}

}  // namespace qv::spreadsheet
