#include "spreadsheet/formula/a1_reference.h"

#include <limits>
#include <stdexcept>
#include <vector>

#include "spreadsheet/formula/ascii_text.h"
#include "spreadsheet/formula/number_format_error.h"

namespace qv::spreadsheet {

namespace {

// The widest sheet has 16384 columns; names of those come from a table built
// once, anything wider is computed on each call so no caller can make the
// table grow.
constexpr std::int64_t kTableColumns = 16384;

std::string computeLetters(std::int64_t index) {
  // index + 1 fits: callers pass 0 <= index, and INT64_MAX + 1 is avoided
  // by doing the first step in unsigned arithmetic.
  auto n = static_cast<std::uint64_t>(index) + 1;
  std::string reversed;
  while (n > 0) {
    const auto r = n % 26;
    reversed.push_back(r == 0 ? 'Z' : static_cast<char>('A' + r - 1));
    n = (n - 1) / 26;
  }
  return {reversed.rbegin(), reversed.rend()};
}

const std::vector<std::string>& letterTable() {
  static const std::vector<std::string> table = [] {
    std::vector<std::string> names;
    names.reserve(kTableColumns);
    for (std::int64_t i = 0; i < kTableColumns; ++i) names.push_back(computeLetters(i));
    return names;
  }();
  return table;
}

}  // namespace

std::int64_t columnNumber(std::string_view letters) {
  if (letters.empty()) throw NumberFormatError("Empty column name");
  std::int64_t total = 0;
  for (const char c : letters) {
    if (!isAsciiLetter(c)) throw NumberFormatError("Invalid column name \"" + std::string(letters) + "\"");
    const int value = (c >= 'a' ? c - 'a' : c - 'A') + 1;
    if (__builtin_mul_overflow(total, 26, &total) || __builtin_add_overflow(total, value, &total)) {
      throw NumberFormatError("Column name out of range \"" + std::string(letters) + "\"");
    }
  }
  return total;
}

std::string columnLetters(std::int64_t index) {
  if (index < 0) throw std::invalid_argument("Column index must not be negative: " + std::to_string(index));
  if (index < kTableColumns) return letterTable()[static_cast<std::size_t>(index)];
  return computeLetters(index);
}

CellIndex cellIndexOf(std::string_view text) {
  std::size_t letters = 0;
  while (letters < text.size() && isAsciiLetter(text[letters])) ++letters;
  const auto row = parseDigits(text.substr(letters));
  if (letters == 0 || !row) throw NumberFormatError("Invalid cell reference \"" + std::string(text) + "\"");
  const std::int64_t column = columnNumber(text.substr(0, letters));
  constexpr std::int64_t kLargest = std::numeric_limits<int>::max();
  if (*row < 1 || *row > kLargest || column > kLargest) {
    throw NumberFormatError("Cell reference out of range \"" + std::string(text) + "\"");
  }
  return {static_cast<int>(*row - 1), static_cast<int>(column - 1)};
}

}  // namespace qv::spreadsheet
