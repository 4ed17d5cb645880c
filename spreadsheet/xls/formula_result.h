#pragma once

#include "spreadsheet/model/cell_content.h"

#include <cstdint>
#include <optional>
#include <string>

namespace qv::spreadsheet {

// The cached result of a FORMULA record: a number, or the text, boolean,
// error or empty result that the record flags instead. Kept small, as a
// sheet holds one for every formula that waits for a shared body.
struct FormulaResult {
  enum class Kind : std::uint8_t { Number, Text, Boolean, Error, Empty };

  Kind kind = Kind::Number;
  // The boolean's value or the error's code.
  std::uint8_t code = 0;
  double number = 0;
  std::string text;

  // The value a formula cell keeps: the number's text, the text (none when
  // empty), "1" or "0", the error's text; none for an empty result.
  std::optional<std::string> valueText() const;
  // The content of a cell without formula text, for the results other than
  // numbers (which are read through the cell's number format).
  CellContent cachedContent() const;
};

}  // namespace qv::spreadsheet
