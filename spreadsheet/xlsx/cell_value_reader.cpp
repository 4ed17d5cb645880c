/*
 * Decides what a cell holds from its type, style, value text and formula. contentOf first handles
 * the types that settle the content themselves, then formulas, then the remaining types; what is
 * left is a number, whose style decides between a plain number, a date and a duration. groupOf
 * fills m_groups, the memory of each style's group that the inline numberGroupOf looks in first.
 */
#include "spreadsheet/xlsx/cell_value_reader.h"

#include "spreadsheet/xlsx/shared_strings.h"
#include "spreadsheet/xlsx/string_escapes.h"
#include "spreadsheet/xlsx/xlsx_reader.h"

namespace qv::spreadsheet {

namespace {

std::optional<std::string> valueOrNone(std::string_view value) {
  if (value.empty()) return std::nullopt;
  return std::string(value);
}

}  // namespace

// The workbook and the string table are held by reference and must outlive this object. The date
// system is taken once, here, so date1904 has to be known before construction.
CellValueReader::CellValueReader(XlsxReader& reader)
    : m_workbook(reader.workbook),
      m_strings(reader.sharedStrings),
      m_dateSystem(reader.date1904 ? DateSystem::Base1904 : DateSystem::Base1900) {}

std::optional<CellContent> CellValueReader::contentOf(std::optional<std::string_view> type, int styleIndex,
                                                      std::string_view value,
                                                      const std::optional<std::string>& formula) {
  return contentOf(type, styleIndex, value, formula, readPlainDigits(value));
}

std::optional<CellContent> CellValueReader::contentOf(std::optional<std::string_view> type, int styleIndex,
                                                      std::string_view value, const std::optional<std::string>& formula,
                                                      const std::optional<PlainDigits>& plain) {
  // The order of these tests matters. "s" and "inlineStr" come before the formula test, so such a
  // cell gives text even when a formula is present, while a formula cell of type "b", "e" or "str"
  // becomes FormulaContent with its value kept as text.
  if (type == "s") {
    auto position = sharedStringPosition(value, plain);
    if (!position) return std::nullopt;
    return TextContent{toStyledText(m_strings[*position])};
  }
  if (type == "d") return isoDateContent(value, formula);
  if (type == "inlineStr") return TextContent{StyledText(decodeStringEscapes(value))};
  if (formula) return FormulaContent{*formula, valueOrNone(value)};
  if (type == "b") return BooleanContent{value == "1"};
  if (type == "e") return ErrorContent{std::string(value)};
  if (type == "str") return TextContent{StyledText(std::string(value))};

  // An empty value gives no content here, whereas type "str" above gives an empty text.
  if (value.empty()) return std::nullopt;
  switch (numberGroupOf(styleIndex)) {
    case NumFormatGroup::Numeric: return readNumericValue(value, plain);
    case NumFormatGroup::DateTime: return readDateTimeValue(value, m_dateSystem, plain);
    // A time format shows a duration, which the 1904 system does not move.
    case NumFormatGroup::Time: return readDateTimeValue(value, DateSystem::Base1900, plain);
  }
  return readNumericValue(value, plain);
}

NumFormatGroup CellValueReader::groupOf(int styleIndex) {
  // numberGroupOf answers for indexes below 1 itself, so the cast never sees a negative number.
  auto index = static_cast<std::size_t>(styleIndex);
  if (index >= m_groups.size()) {
    // Bounded by the styles part, not by the cell's index.
    if (index >= m_workbook.cellFormatNumFmtIds.size()) return NumFormatGroup::Numeric;
    // Sized for every style at once: with 40 formats, index 7 makes 40 slots, and index 50 reads
    // as numeric without growing anything.
    m_groups.resize(m_workbook.cellFormatNumFmtIds.size());
  }
  if (!m_groups[index]) {
    auto format = m_workbook.numberFormats.formatById(m_workbook.cellFormatNumFmtIds[index]);
    // An id without a known format is remembered as numeric too, so it is not looked up again.
    m_groups[index] = format ? format->group() : NumFormatGroup::Numeric;
  }
  return *m_groups[index];
}

std::optional<CellContent> cellContentOf(XlsxReader& reader, std::optional<std::string_view> type, int styleIndex,
                                         std::string_view value, const std::optional<std::string>& formula) {
  // The reader built here forgets its style groups on return, so code that reads many cells should
  // keep a CellValueReader of its own.
  return CellValueReader(reader).contentOf(type, styleIndex, value, formula);
}

}  // namespace qv::spreadsheet
