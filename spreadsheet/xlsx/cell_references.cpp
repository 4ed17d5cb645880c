/*
 * Parses cell references and ranges. Ranges lose their "$" signs, are split at the colon, and each
 * piece goes through referenceIndexOf, which tries the quick plain reading before cellIndexOf.
 * tryParseCellRange wraps cellRangeOf and turns its NumberFormatError into none.
 */
#include "spreadsheet/xlsx/cell_references.h"

#include "spreadsheet/formula/a1_reference.h"
#include "spreadsheet/formula/ascii_text.h"
#include "spreadsheet/formula/number_format_error.h"
#include "spreadsheet/xlsx/element_values.h"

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

}  // namespace

CellIndex referenceIndexOf(std::string_view text) {
  // The empty test is needed: readPlainReference gives 0 for empty text, which would equal the
  // size and return an index that was never filled in.
  if (CellIndex plain; !text.empty() && readPlainReference(text, plain) == text.size()) return plain;
  // Row number 0 ends in "0"; every other reference takes the common path.
  if (text.empty() || text.back() != '0') return cellIndexOf(text);
  std::size_t letters = 0;
  while (letters < text.size() && isAsciiLetter(text[letters])) ++letters;
  std::string_view digits = text.substr(letters);
  if (letters == 0 || digits.empty() || digits.find_first_not_of('0') != std::string_view::npos)
    return cellIndexOf(text);
  // For "B0" or "B00" the column is read from "B1" and the row then overwritten, giving row -1,
  // column 1.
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
  // A third piece is ignored: "A1:B2:C3" reads as A1 to B2.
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
