#pragma once

#include <string_view>

#include "spreadsheet/formula/formula_node.h"

namespace qv::spreadsheet {

// The syntax tree of a formula text; one leading "=" is skipped. Throws
// FormulaParseException for text it cannot read and NumberFormatError for a
// malformed number literal or row number. Recently parsed texts are answered
// from a bounded cache.
FormulaNodePtr parseFormula(std::string_view text);

}  // namespace qv::spreadsheet
