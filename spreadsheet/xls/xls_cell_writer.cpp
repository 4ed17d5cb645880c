/*
 * Stores cells read from an .xls sheet, appending in order where possible and falling back to
 * slower paths where not. Outside merged sheets, the format is first fitted to the kind of content
 * and then the append is tried. put handles what remains: merged sheets go through m_merging, and
 * cells out of order are replaced or looked up. putNumber falls back to put by itself, while the
 * two shared methods return false and leave the cell to their caller.
 */
#include "spreadsheet/xls/xls_cell_writer.h"

#include "spreadsheet/model/num_format_rules.h"
#include "spreadsheet/model/workbook.h"

namespace qv::spreadsheet {

void XlsCellWriter::put(CellIndex index, std::optional<CellContent>&& content,
                        const std::shared_ptr<const CellFormat>& format) {
  if (!m_sheet.mergedRanges.empty()) {
    m_allInOrder = false;
    m_merging.setCellValue(index, std::move(content), format);
    return;
  }
  // An .xls sheet's 16-bit rows and columns up to 255 are always within
  // the sheet limits that setCellValue checks.
  if (index.row < 0 || index.column < 0) return;
  // Absent content has no variant index and takes the last slot.
  std::size_t kind = content ? content->index() : kKinds - 1;
  const std::shared_ptr<const CellFormat>& fitted =
      formatFor(format, kind, [&]() -> const std::optional<CellContent>& { return content; });
  // content is used again after a false here and from replaceStored, so both must leave it intact
  // when they decline.
  if (m_sheet.storeInOrder(index.row, index.column, content, fitted)) return;
  m_allInOrder = false;
  // A pending formula's cell was stored empty in its place.
  if (m_sheet.replaceStored(index.row, index.column, content, fitted)) return;
  SheetCell& cell = m_sheet.cellAt(index.row, index.column, newRowCapacity(index.row));
  cell.format = fitted;
  cell.content = std::move(content);
}

void XlsCellWriter::putNumber(CellIndex index, CellContent&& number, const std::shared_ptr<const CellFormat>& format) {
  // Fixed samples stand for the number when its format is fitted, so no optional has to be built
  // before the append. Any kind but integer is taken as decimal, so number must hold one of the
  // two.
  static const std::optional<CellContent> kInteger = IntegerContent{}, kDecimal = DecimalContent{};
  if (m_sheet.mergedRanges.empty() && index.row >= 0 && index.column >= 0) {
    const std::size_t kind = number.index();
    const std::optional<CellContent>& sample = kind == kInteger->index() ? kInteger : kDecimal;
    const std::shared_ptr<const CellFormat>& fitted =
        formatFor(format, kind, [&]() -> const std::optional<CellContent>& { return sample; });
    if (m_sheet.storeNumberInOrder(index.row, index.column, number, fitted)) return;
  }
  // Moved only now, after the append was declined or not tried; put then repeats the checks and
  // clears m_allInOrder if it cannot append either.
  put(index, std::optional<CellContent>(std::move(number)), format);
}

bool XlsCellWriter::putSharedText(CellIndex index, std::uint32_t position,
                                  const std::shared_ptr<const CellFormat>& format) {
  static const std::optional<CellContent> kText = TextContent{};
  // A false stores nothing through this method and leaves m_allInOrder as it was; the caller has
  // to write the text another way.
  if (!m_sheet.mergedRanges.empty() || index.row < 0 || index.column < 0) return false;
  const std::shared_ptr<const CellFormat>& fitted =
      formatFor(format, kText->index(), [&]() -> const std::optional<CellContent>& { return kText; });
  return m_sheet.storeSharedTextInOrder(index.row, index.column, position, fitted);
}

bool XlsCellWriter::putSharedFormula(CellIndex index, std::uint32_t formula, const std::optional<std::string>& value,
                                     const std::shared_ptr<const CellFormat>& format) {
  static const std::optional<CellContent> kFormula = FormulaContent{};
  // The same conditions as for shared text, with the same duty on the caller after a false.
  if (!m_sheet.mergedRanges.empty() || index.row < 0 || index.column < 0) return false;
  const std::shared_ptr<const CellFormat>& fitted =
      formatFor(format, kFormula->index(), [&]() -> const std::optional<CellContent>& { return kFormula; });
  return m_sheet.storeSharedFormulaInOrder(index.row, index.column, formula, value, fitted);
}

std::shared_ptr<const CellFormat> XlsCellWriter::defaultFormat(const std::optional<CellContent>& content) {
  return m_sheet.workbook().sharedDefaultFormat(defaultFormatForValue(content));
}

std::shared_ptr<const CellFormat> XlsCellWriter::fittedFormat(const std::shared_ptr<const CellFormat>& format,
                                                              const std::optional<CellContent>& content) {
  // An accepted format stays shared between cells; otherwise this makes a copy that differs only
  // in its number format.
  if (accepts(format->numberFormat, content)) return format;
  return std::make_shared<const CellFormat>(
      copyCellFormat(*format, CellFormatChanges{.numberFormat = defaultFormatForValue(content)}));
}

// Rows of a sheet tend to have alike widths: a row begins with room for as
// many cells as the row before it holds.
std::size_t XlsCellWriter::newRowCapacity(int row) {
  // Only the first request for a row gets a size; further cells of that row ask for no extra room.
  if (row == m_lastRow) return 0;
  m_lastRow = row;
  const auto& rows = m_sheet.rows();
  return rows.empty() ? 0 : rows.back().cells.size();
}

}  // namespace qv::spreadsheet
