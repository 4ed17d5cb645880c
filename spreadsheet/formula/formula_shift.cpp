/*
 * Moves the relative references of a formula by parsing the text, building a moved copy of the
 * tree and printing that copy. Nodes are rebuilt rather than edited, because the parser's cache
 * can hand the same tree to other callers. One reference that cannot move throws, which abandons
 * the whole formula, so no half-moved text is returned.
 */
#include "spreadsheet/formula/formula_shift.h"

#include <stdexcept>

#include "spreadsheet/formula/formula_parser.h"
#include "spreadsheet/formula/formula_printer.h"

namespace qv::spreadsheet {

namespace {

struct Distance {
  std::int64_t rows;
  std::int64_t columns;
};

// A reference moved before row 1 or column A names no cell; the move fails
// and the caller keeps the text as it was.
std::optional<std::int64_t> moved(const std::optional<std::int64_t>& index, bool absolute, std::int64_t by) {
  if (!index || absolute) return index;
  std::int64_t result = 0;
  // Indexes count from 0, so A1 moved up by one row gives -1 and fails, while C3 moved by -2 both
  // ways gives 0 and 0, which is A1.
  if (__builtin_add_overflow(*index, by, &result) || result < 0) {
    throw std::out_of_range("Reference moved off the sheet");
  }
  return result;
}

CellRefNode movedRef(const CellRefNode& ref, Distance by) {
  CellRefNode result = ref;
  result.column = moved(ref.column, ref.columnAbsolute, by.columns);
  result.row = moved(ref.row, ref.rowAbsolute, by.rows);
  return result;
}

// Recursion is bounded by the tree's depth, which node construction caps.
FormulaNodePtr movedTree(const FormulaNodePtr& node, Distance by) {
  if (const auto* ref = node->as<CellRefNode>()) return FormulaNode::make(movedRef(*ref, by));
  // The ends move independently: $A$1:A3 moved by 2 and 2 becomes $A$1:C5.
  if (const auto* range = node->as<RangeNode>()) {
    return FormulaNode::make(RangeNode{movedRef(range->start, by), movedRef(range->end, by)});
  }
  if (const auto* unary = node->as<UnaryNode>()) {
    return FormulaNode::make(UnaryNode{unary->op, movedTree(unary->operand, by)});
  }
  if (const auto* binary = node->as<BinaryNode>()) {
    return FormulaNode::make(BinaryNode{binary->op, movedTree(binary->left, by), movedTree(binary->right, by)});
  }
  if (const auto* call = node->as<CallNode>()) {
    std::vector<FormulaNodePtr> arguments;
    arguments.reserve(call->arguments.size());
    for (const auto& argument : call->arguments) arguments.push_back(movedTree(argument, by));
    return FormulaNode::make(CallNode{call->name, std::move(arguments)});
  }
  // Literals, names and structured references do not move, so their nodes are shared with the
  // source tree.
  return node;
}

}  // namespace

std::string shiftFormula(std::string_view text, std::int64_t rowDistance, std::int64_t columnDistance) {
  try {
    return printFormula(*movedTree(parseFormula(text), {rowDistance, columnDistance}));
  } catch (const std::exception&) {
    // A leading "=" survives here, whereas a successful move prints without it.
    return std::string(text);
  }
}

}  // namespace qv::spreadsheet
