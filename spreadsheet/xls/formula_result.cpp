/*
 * Turns a formula's cached result, chosen by its kind, into either the value string kept beside a
 * formula or the content of a cell without formula text.
 */
#include "spreadsheet/xls/formula_result.h"

#include "spreadsheet/xls/xls_numbers.h"

namespace qv::spreadsheet {

std::optional<std::string> FormulaResult::valueText() const {
  switch (kind) {
    case Kind::Number: return numberText(number);
    case Kind::Text: return text.empty() ? std::nullopt : std::optional<std::string>(text);
    case Kind::Boolean: return code != 0 ? "1" : "0";
    case Kind::Error: return std::string(errorText(code));
    case Kind::Empty: return std::nullopt;
  }
  return std::nullopt;
}

CellContent FormulaResult::cachedContent() const {
  switch (kind) {
    case Kind::Boolean: return BooleanContent{code != 0};
    case Kind::Error: return ErrorContent{std::string(errorText(code))};
    case Kind::Text: return TextContent{StyledText(text)};
    case Kind::Number:
    case Kind::Empty: break;
  }
  // A number or empty result gives empty text here, so callers must take numbers from the number
  // field themselves.
  return TextContent{StyledText(std::string())};
}

}  // namespace qv::spreadsheet
