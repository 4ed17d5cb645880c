#include "spreadsheet/xlsx/cell_references.h"

#include "spreadsheet/formula/a1_reference.h"
#include "spreadsheet/formula/ascii_text.h"
#include "spreadsheet/formula/number_format_error.h"
#include "spreadsheet/xlsx/element_values.h"

#include <algorithm>
#include <cstddef>
#include <string>

namespace qv::spreadsheet {

namespace {

std::string withoutDollars(std::string_view text) {
  std::string kept;
  kept.reserve(text.size());
  for (char c : text)
    if (c != '$') kept += c;
  return kept;
}

// A reference as producers write it, up to three capital letters and a row
// number without leading zeros, in one pass; none for any other text.
std::optional<CellIndex> plainReferenceIndexOf(std::string_view text) {
  constexpr std::ptrdiff_t kMostLetters = 3, kMostDigits = 7;
  const char* at = text.data();
  const char* const end = at + text.size();
  const char* const lettersEnd = at + std::min<std::ptrdiff_t>(end - at, kMostLetters);
  int column = 0;
  for (; at != lettersEnd && *at >= 'A' && *at <= 'Z'; ++at) column = column * 26 + (*at - 'A' + 1);
  if (at == text.data() || at == end || end - at > kMostDigits || *at == '0') return std::nullopt;
  int row = 0;
  for (; at != end; ++at) {
    const auto digit = static_cast<unsigned>(*at - '0');
    if (digit > 9) return std::nullopt;
    row = row * 10 + static_cast<int>(digit);
  }
  return CellIndex{row - 1, column - 1};
}

}  // namespace

CellIndex referenceIndexOf(std::string_view text) {
  if (std::optional<CellIndex> plain = plainReferenceIndexOf(text)) return *plain;
  // Row number 0 ends in "0"; every other reference takes the common path.
  if (text.empty() || text.back() != '0') return cellIndexOf(text);
  std::size_t letters = 0;
  while (letters < text.size() && isAsciiLetter(text[letters])) ++letters;
  std::string_view digits = text.substr(letters);
  if (letters == 0 || digits.empty() || digits.find_first_not_of('0') != std::string_view::npos)
    return cellIndexOf(text);
  CellIndex index = cellIndexOf(std::string(text.substr(0, letters)) + "1");
  index.row = -1;
  return index;
}

CellRange cellRangeOf(std::string_view text) {
  std::string plain = withoutDollars(text);
  std::string_view whole(plain);
  std::size_t colon = whole.find(':');
  std::string_view first = whole.substr(0, colon);
  std::string_view second = colon == std::string_view::npos ? first : whole.substr(colon + 1);
  second = second.substr(0, second.find(':'));
  return {referenceIndexOf(first), referenceIndexOf(second)};
}

std::optional<CellRange> tryParseCellRange(std::optional<std::string_view> text) {
  if (!text) return std::nullopt;
  std::string plain = withoutDollars(*text);
  std::string_view piece = trimmed(plain);
  if (piece.empty()) return std::nullopt;
  try {
    return cellRangeOf(piece);
  } catch (const NumberFormatError&) {
    return std::nullopt;
  }
}

}  // namespace qv::spreadsheet
