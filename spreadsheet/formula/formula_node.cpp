/*
 * Builds formula trees from the leaves up. A new node takes its depth from children that already
 * know theirs, so the limit is enforced without walking the tree.
 */
#include "spreadsheet/formula/formula_node.h"

#include <algorithm>
#include <stdexcept>

#include "spreadsheet/model/spreadsheet_exception.h"

namespace qv::spreadsheet {

namespace {

int depthOf(const FormulaNodePtr& child) {
  if (!child) throw std::invalid_argument("Formula node without a child");
  return child->depth();
}

int childDepth(const FormulaNodeValue& value) {
  if (const auto* unary = std::get_if<UnaryNode>(&value)) return depthOf(unary->operand);
  if (const auto* binary = std::get_if<BinaryNode>(&value)) {
    return std::max(depthOf(binary->left), depthOf(binary->right));
  }
  if (const auto* call = std::get_if<CallNode>(&value)) {
    int deepest = 0;
    for (const auto& argument : call->arguments) deepest = std::max(deepest, depthOf(argument));
    return deepest;
  }
  // A range holds its two endpoints by value, not as child nodes, so it counts as a leaf.
  return 0;
}

}  // namespace

FormulaNodePtr FormulaNode::make(FormulaNodeValue value) {
  const int depth = childDepth(value) + 1;
  // A child of depth 256 would make 257 and is refused.
  if (depth > kMaxFormulaDepth) throw FormulaParseException("Formula is nested too deeply");
  return FormulaNodePtr(new FormulaNode(std::move(value), depth));
}

const FormulaNodePtr& FormulaNode::missingArg() {
  // Shared by all callers, which is possible because nodes are immutable.
  static const FormulaNodePtr shared(new FormulaNode(MissingArgNode{}, 1));
  return shared;
}

}  // namespace qv::spreadsheet
