#pragma once

#include "spreadsheet/model/cell_content.h"
#include "spreadsheet/model/num_format.h"
#include "spreadsheet/xlsx/serial_dates.h"
#include "spreadsheet/xlsx/shared_string_table.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv::spreadsheet {

class Workbook;
class XlsxReader;

// Turns a scanned cell's type, style index, value text and formula text
// into its content. Remembers how each style index reads numbers, so a
// sheet's cells cost no number format lookup after the first of a style.
class CellValueReader {
 public:
  explicit CellValueReader(XlsxReader& reader);

  // type is none when the cell has no t attribute.
  std::optional<CellContent> contentOf(std::optional<std::string_view> type, int styleIndex, std::string_view value,
                                       const std::optional<std::string>& formula);
  // The same for a value whose readPlainDigits is given.
  std::optional<CellContent> contentOf(std::optional<std::string_view> type, int styleIndex, std::string_view value,
                                       const std::optional<std::string>& formula,
                                       const std::optional<PlainDigits>& plain);
  // Whether contentOf gives the value's readNumericValue, an
  // IntegerContent or DecimalContent (no formula, a value, a number format).
  // Inline: asked for nearly every cell of a sheet.
  bool readsAsNumber(std::optional<std::string_view> type, int styleIndex, std::string_view value, bool hasFormula) {
    return !hasFormula && !value.empty() && !readsOwnValue(type) && readsNumbers(styleIndex);
  }
  // The same for a cell of no type, a value and no formula.
  bool readsNumbers(int styleIndex) { return numberGroupOf(styleIndex) == NumFormatGroup::Numeric; }
  // The position a value of a cell of type "s" names, when the table has
  // it; plain is the value's readPlainDigits. Inline, as readsAsNumber.
  std::optional<std::uint32_t> sharedStringPosition(std::string_view value,
                                                    const std::optional<PlainDigits>& plain) const {
    // The plain reading answers for nearly every value.
    std::optional<std::int64_t> position = plain ? plain->wholeNumber(18) : std::nullopt;
    if (!position) position = parseWholeNumber(value, plain);
    if (!position || *position < 0 || static_cast<std::uint64_t>(*position) >= m_strings.size()) return std::nullopt;
    return static_cast<std::uint32_t>(*position);
  }

 private:
  // The types whose values are not numbers.
  static bool readsOwnValue(std::optional<std::string_view> type) {
    return type == "s" || type == "d" || type == "inlineStr" || type == "b" || type == "e" || type == "str";
  }
  // A style seen before costs one look in m_groups.
  NumFormatGroup numberGroupOf(int styleIndex) {
    if (styleIndex < 1) return NumFormatGroup::Numeric;
    const auto index = static_cast<std::size_t>(styleIndex);
    return index < m_groups.size() && m_groups[index] ? *m_groups[index] : groupOf(styleIndex);
  }
  NumFormatGroup groupOf(int styleIndex);

  const Workbook& m_workbook;
  const SharedStringTable& m_strings;
  DateSystem m_dateSystem;
  std::vector<std::optional<NumFormatGroup>> m_groups;
};

// One cell's content, for callers outside a sheet scan.
std::optional<CellContent> cellContentOf(XlsxReader& reader, std::optional<std::string_view> type, int styleIndex,
                                         std::string_view value, const std::optional<std::string>& formula);

}  // namespace qv::spreadsheet
