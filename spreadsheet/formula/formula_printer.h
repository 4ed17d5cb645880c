#pragma once

#include <string>

#include "spreadsheet/formula/formula_node.h"

namespace qv::spreadsheet {

// Formula text of a tree, without a leading "=": every unary and binary
// operation in its own parentheses, function names and column letters upper
// case, sheet names quoted where they need it.
std::string printFormula(const FormulaNode& node);

}  // namespace qv::spreadsheet
