#pragma once

#include "spreadsheet/model/sheet_records.h"

#include <optional>
#include <string_view>

// A1 references as the part readers take them from attributes.
namespace qv::spreadsheet {

// cellIndexOf, except that row number 0 gives row -1 instead of an error:
// such a reference names no cell, and the readers pass it over. Throws
// NumberFormatError for text that is no reference.
CellIndex referenceIndexOf(std::string_view text);

struct CellRange {
  CellIndex start, end;
  bool operator==(const CellRange&) const = default;
};

// "A1:D10" or one cell (start = end), "$" signs removed and the text
// trimmed; none for empty text or when a piece is no reference.
std::optional<CellRange> tryParseCellRange(std::optional<std::string_view> text);

// The same without the trimming and without the guard: a piece that is no
// reference throws NumberFormatError.
CellRange cellRangeOf(std::string_view text);

}  // namespace qv::spreadsheet
