#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "spreadsheet/model/engine_enums.h"

namespace qv::spreadsheet {

struct FormulaToken {
  TokKind kind;
  // As written, except that a string holds its content without the quotes
  // (doubled quotes made single) and a quoted sheet its bare name.
  std::string text;

  bool operator==(const FormulaToken&) const = default;
};

// Diagnostic form: kind name, ":" and text ("number:1.5").
std::string toString(const FormulaToken& token);

// Tokens of a formula text without its leading "=". Throws
// FormulaParseException for a character that starts no token.
std::vector<FormulaToken> tokenizeFormula(std::string_view text);

}  // namespace qv::spreadsheet
