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
  if (index.row < 0 || index.column < 0) return;
  checkColumnLimit(m_sheet, index.column);
  checkRowLimit(m_sheet, index.row);
  const std::shared_ptr<const CellFormat>& fitted = formatFor(format, content);
  SheetCell& cell = m_sheet.cellAt(index.row, index.column, newRowCapacity(index.row));
  cell.content = std::move(content);
  cell.format = fitted;
}

const std::shared_ptr<const CellFormat>& XlsCellWriter::formatFor(const std::shared_ptr<const CellFormat>& format,
                                                                  const std::optional<CellContent>& content) {
  std::size_t kind = content ? content->index() : kKinds - 1;
  if (!format) {
    auto& shared = m_defaults[kind];
    if (!shared) shared = m_sheet.workbook().sharedDefaultFormat(defaultFormatForValue(content));
    return shared;
  }
  if (format.get() != m_lastFormat) {
    m_lastFormat = format.get();
    m_lastFitted = &m_fitted[m_lastFormat];
  }
  auto& fitted = (*m_lastFitted)[kind];
  if (!fitted) {
    fitted = accepts(format->numberFormat, content)
                 ? format
                 : std::make_shared<const CellFormat>(
                       copyCellFormat(*format, CellFormatChanges{.numberFormat = defaultFormatForValue(content)}));
  }
  return fitted;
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
