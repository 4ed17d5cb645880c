#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qv::spreadsheet {

// The formula text with its relative references moved by the given row and
// column distances, printed fully parenthesised. Never fails: text it cannot
// parse, and a move that would put a reference before row 1 or column A or
// out of the 64-bit range, give the input back unchanged.
std::string shiftFormula(std::string_view text, std::int64_t rowDistance, std::int64_t columnDistance);

}  // namespace qv::spreadsheet
