#include "spreadsheet/xls/xls_cell_writer.h"

#include "spreadsheet/model/num_format_rules.h"
#include "spreadsheet/model/workbook.h"

namespace qv::spreadsheet {

void XlsCellWriter::put(CellIndex index, std::optional<CellContent>&& content,
                        const std::shared_ptr<const CellFormat>& format) {
  if (!m_sheet.mergedRanges.empty()) {
    m_merging.setCellValue(index, std::move(content), format);
    return;
  }
  std::size_t kind = content ? content->index() : kKinds - 1;
  SheetCell* cell = place(index, kind, format, [&]() -> const std::optional<CellContent>& { return content; });
  if (cell) cell->content = std::move(content);
}

std::shared_ptr<const CellFormat> XlsCellWriter::defaultFormat(const std::optional<CellContent>& content) {
  return m_sheet.workbook().sharedDefaultFormat(defaultFormatForValue(content));
}

std::shared_ptr<const CellFormat> XlsCellWriter::fittedFormat(const std::shared_ptr<const CellFormat>& format,
                                                              const std::optional<CellContent>& content) {
  if (accepts(format->numberFormat, content)) return format;
  return std::make_shared<const CellFormat>(
      copyCellFormat(*format, CellFormatChanges{.numberFormat = defaultFormatForValue(content)}));
}

// Rows of a sheet tend to have alike widths: a row begins with room for as
// many cells as the row before it holds.
std::size_t XlsCellWriter::newRowCapacity(int row) {
  if (row == m_lastRow) return 0;
  m_lastRow = row;
  const auto& rows = m_sheet.rows();
  return rows.empty() ? 0 : rows.back().cells.size();
}

}  // namespace qv::spreadsheet
