#pragma once

#include "spreadsheet/model/digit_words.h"
#include "spreadsheet/model/sheet_records.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

// A1 references as the part readers take them from attributes.
namespace qv::spreadsheet {

// cellIndexOf, except that row number 0 gives row -1 instead of an error:
// such a reference names no cell, and the readers pass it over. Throws
// NumberFormatError for text that is no reference.
CellIndex referenceIndexOf(std::string_view text);

// Reads a reference as producers write it, one to three capital letters
// and a row number of one to seven digits without a leading zero, from
// the start of the text into index: the characters it takes, 0 when the
// text starts with no such reference. Taken whole, those characters name
// the cell referenceIndexOf gives them.
inline std::size_t readPlainReference(std::string_view text, CellIndex& index) {
  constexpr std::size_t kMostLetters = 3, kMostDigits = 7;
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  const char* at = begin;
  const char* const lettersEnd = begin + std::min(text.size(), kMostLetters);
  int column = 0;
  for (; at != lettersEnd && *at >= 'A' && *at <= 'Z'; ++at) column = column * 26 + (*at - 'A' + 1);
  if (at == begin || at == end || *at == '0') return 0;
  std::uint64_t row;
  const std::size_t digits = readLeadingDigits(at, end, kMostDigits, row);
  if (digits == 0) return 0;
  at += digits;
  index = {static_cast<int>(row) - 1, column - 1};
  return static_cast<std::size_t>(at - begin);
}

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
