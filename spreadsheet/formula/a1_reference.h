#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "spreadsheet/model/sheet_records.h"

namespace qv::spreadsheet {

// 1-based number of a column name: "A" is 1, "Z" 26, "AA" 27, case-blind.
// Throws NumberFormatError for an empty name, a non-letter or a name whose
// number does not fit in 64 bits.
std::int64_t columnNumber(std::string_view letters);

// Name of a 0-based column index: 0 gives "A", 16383 "XFD". Throws
// std::invalid_argument for a negative index.
std::string columnLetters(std::int64_t index);

// Position of an A1 reference without "$" signs: "B3" gives row 2, column 1.
// Throws NumberFormatError unless the text is column letters followed by a
// row number of at least 1, both within CellIndex's range.
CellIndex cellIndexOf(std::string_view text);

}  // namespace qv::spreadsheet
