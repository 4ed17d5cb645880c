#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace qv::spreadsheet {

class FormulaNode;
using FormulaNodePtr = std::shared_ptr<const FormulaNode>;

struct NumberNode {
  double value;
};

struct StringNode {
  std::string text;
};

struct BooleanNode {
  bool value;
};

// text includes the leading "#".
struct ErrorNode {
  std::string text;
};

// 0-based indexes; a whole-row reference has no column, a whole-column
// reference no row.
struct CellRefNode {
  std::optional<std::int64_t> column;
  std::optional<std::int64_t> row;
  bool columnAbsolute = false;
  bool rowAbsolute = false;
  std::optional<std::string> sheet;
};

struct RangeNode {
  CellRefNode start;
  CellRefNode end;
};

struct NameNode {
  std::string name;
  std::optional<std::string> sheet;
};

// op is "-", "+" or the suffix "%".
struct UnaryNode {
  std::string op;
  FormulaNodePtr operand;
};

struct BinaryNode {
  std::string op;
  FormulaNodePtr left;
  FormulaNodePtr right;
};

// name as written.
struct CallNode {
  std::string name;
  std::vector<FormulaNodePtr> arguments;
};

struct MissingArgNode {};

struct StructuredRefNode {
  std::optional<std::string> table;
  std::string specifier;
};

using FormulaNodeValue = std::variant<NumberNode, StringNode, BooleanNode, ErrorNode, CellRefNode, RangeNode, NameNode,
                                      UnaryNode, BinaryNode, CallNode, MissingArgNode, StructuredRefNode>;

// Trees deeper than this are refused when built, so that printing, moving and
// releasing a tree (all recursive) stay within a small, fixed stack.
inline constexpr int kMaxFormulaDepth = 256;

// An immutable syntax tree node. Trees are shared between callers (the
// parse cache hands out the same tree), so nothing changes a node once made.
class FormulaNode {
 public:
  // Throws FormulaParseException when the new node would make the tree
  // deeper than kMaxFormulaDepth.
  static FormulaNodePtr make(FormulaNodeValue value);

  // The one shared empty-argument node.
  static const FormulaNodePtr& missingArg();

  const FormulaNodeValue& value() const { return m_value; }
  // 1 for a leaf, one more than the deepest child otherwise.
  int depth() const { return m_depth; }

  template <class T>
  const T* as() const {
    return std::get_if<T>(&m_value);
  }

 private:
  FormulaNode(FormulaNodeValue value, int depth) : m_value(std::move(value)), m_depth(depth) {}

  FormulaNodeValue m_value;
  int m_depth;
};

}  // namespace qv::spreadsheet
