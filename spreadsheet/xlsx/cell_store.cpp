#include "spreadsheet/xlsx/cell_store.h"

#include "spreadsheet/model/num_format_rules.h"
#include "spreadsheet/model/workbook.h"

#include <stdexcept>
#include <string>

namespace qv::spreadsheet {

namespace {

SheetCell& storeContent(Worksheet& sheet, int row, int column, std::optional<CellContent> content,
                        std::size_t newRowCapacity = 0) {
  SheetCell& cell = sheet.cellAt(row, column, newRowCapacity);
  cell.content = std::move(content);
  cell.format = sheet.workbook().sharedDefaultFormat(defaultFormatForValue(cell.content));
  return cell;
}

std::shared_ptr<const CellFormat> fittedCopy(const CellFormat& format, const CellContent& content) {
  return std::make_shared<const CellFormat>(
      copyCellFormat(format, CellFormatChanges{.numberFormat = defaultFormatForValue(content)}));
}

// The format of the cell first addressed, when a value was redirected into
// a merged range's top-left cell and no format came with it.
std::shared_ptr<const CellFormat> redirectedFormat(Worksheet& sheet, CellIndex index,
                                                   const std::optional<CellContent>& content) {
  std::shared_ptr<const CellFormat> format = sheet.cellFormatAt(index.row, index.column);
  // accepts takes no content, so past it content holds one.
  if (!format || accepts(format->numberFormat, content)) return nullptr;
  return fittedCopy(*format, *content);
}

long firstContainingByScan(const Worksheet& sheet, CellIndex index) {
  for (std::size_t i = 0; i < sheet.mergedRanges.size(); ++i)
    if (sheet.mergedRanges[i].contains(index.row, index.column)) return static_cast<long>(i);
  return -1;
}

CellIndex targetFor(const Worksheet& sheet, CellIndex index, long range) {
  if (range < 0) return index;
  const MergedRange& merged = sheet.mergedRanges[static_cast<std::size_t>(range)];
  return {merged.firstRow, merged.firstColumn};
}

}  // namespace

void checkRowLimit(const Worksheet&, long long row) {
  if (row >= kMaxRows) throw std::invalid_argument("Reached Max (1048576) rows value.");
  if (row < 0) throw std::invalid_argument("Negative rowIndex found: " + std::to_string(row));
}

void checkColumnLimit(const Worksheet&, long long column) {
  if (column >= kMaxColumns) throw std::invalid_argument("Reached Max (16384) or (XFD) columns value.");
  if (column < 0) throw std::invalid_argument("Negative columnIndex found: " + std::to_string(column));
}

void putCellContent(Worksheet& sheet, int row, int column, std::optional<CellContent> content) {
  storeContent(sheet, row, column, std::move(content));
}

void setCellValue(Worksheet& sheet, CellIndex index, std::optional<CellContent> content,
                  std::shared_ptr<const CellFormat> format) {
  if (index.row < 0 || index.column < 0) return;
  checkColumnLimit(sheet, index.column);
  checkRowLimit(sheet, index.row);
  CellIndex target = targetFor(sheet, index, firstContainingByScan(sheet, index));
  SheetCell& cell = storeContent(sheet, target.row, target.column, std::move(content));
  if (format) {
    cell.format = accepts(format->numberFormat, cell.content) ? format : fittedCopy(*format, *cell.content);
  } else if (!(target == index)) {
    std::optional<CellContent> stored = cell.content;
    if (auto redirected = redirectedFormat(sheet, index, stored))
      sheet.findCell(target.row, target.column)->format = std::move(redirected);
  }
}

void SheetCellWriter::setCellValue(CellIndex index, std::optional<CellContent>&& content,
                                   const std::shared_ptr<const CellFormat>& format) {
  // Most cells come in order outside merged ranges: no redirection to find.
  if (isPlainIndex(index) && m_sheet.storeInOrder(index.row, index.column, content,
                                                  format ? fittingFormat(format, content) : defaultFormat(content)))
    return;
  if (index.row < 0 || index.column < 0) return;
  checkColumnLimit(m_sheet, index.column);
  checkRowLimit(m_sheet, index.row);
  CellIndex target = targetOf(index);
  const std::shared_ptr<const CellFormat>* stored = format ? &fittingFormat(format, content) : &defaultFormat(content);
  std::shared_ptr<const CellFormat> redirected;
  if (!format && !(target == index)) {
    redirected = redirectedFormat(m_sheet, index, content);
    if (redirected) stored = &redirected;
  }
  // A cell that follows the cells before it, or one stored already (the
  // top-left cell of a merged range, say), stays in the compact store.
  if (m_sheet.storeInOrder(target.row, target.column, content, *stored)) return;
  if (m_sheet.replaceStored(target.row, target.column, content, *stored)) return;
  SheetCell& cell = m_sheet.cellAt(target.row, target.column, newRowCapacity(target.row));
  cell.content = std::move(content);
  cell.format = *stored;
}

void SheetCellWriter::setNumber(CellIndex index, CellContent&& number,
                                const std::shared_ptr<const CellFormat>& format) {
  // Cells in order outside merged ranges, most of a sheet's numbers, are
  // stored without an optional content on the way.
  if (isPlainIndex(index) && m_sheet.storeNumberInOrder(index.row, index.column, number, storedFormat(format, number)))
    return;
  setCellValue(index, std::optional<CellContent>(std::move(number)), format);
}

bool SheetCellWriter::setSharedText(CellIndex index, std::uint32_t position,
                                    const std::shared_ptr<const CellFormat>& format) {
  static const CellContent kText = TextContent{};
  // A position past the limits is left to setCellValue, which throws.
  return isPlainIndex(index) &&
         m_sheet.storeSharedTextInOrder(index.row, index.column, position, storedFormat(format, kText));
}

const std::shared_ptr<const CellFormat>& SheetCellWriter::defaultFormat(const std::optional<CellContent>& content) {
  if (content) return defaultFormat(*content);
  const auto& format = m_defaults.back();
  return format ? format : loadDefault(m_defaults.size() - 1, defaultFormatForValue(content));
}

const std::shared_ptr<const CellFormat>& SheetCellWriter::loadDefault(std::size_t slot, const NumFormat& numberFormat) {
  return m_defaults[slot] = m_sheet.workbook().sharedDefaultFormat(numberFormat);
}

// Rows of a sheet tend to have alike widths, so a row the writer begins
// gets room for as many cells as the last row holds, rather than growing
// one reallocation at a time.
std::size_t SheetCellWriter::newRowCapacity(int row) {
  if (row == m_lastRow) return 0;
  m_lastRow = row;
  const auto& rows = m_sheet.rows();
  return rows.empty() ? 0 : rows.back().cells.size();
}

CellIndex SheetCellWriter::targetOf(CellIndex index) {
  if (m_sheet.mergedRanges.empty()) return index;
  if (m_merges.builtFrom() != m_sheet.mergedRanges.size()) m_merges = MergedRangeIndex(m_sheet.mergedRanges);
  return targetFor(m_sheet, index, m_merges.firstContaining(index.row, index.column));
}

const std::shared_ptr<const CellFormat>& SheetCellWriter::fittingFormat(const std::shared_ptr<const CellFormat>& format,
                                                                        const std::optional<CellContent>& content) {
  return content ? fittingFormat(format, *content) : format;
}

const std::shared_ptr<const CellFormat>& SheetCellWriter::refit(const std::shared_ptr<const CellFormat>& format,
                                                                const CellContent& content) {
  Fitted& fitted = m_fitted[content.index()];
  fitted.original = format;
  fitted.copy = accepts(format->numberFormat, content) ? nullptr : fittedCopy(*format, content);
  return fitted.copy ? fitted.copy : format;
}

}  // namespace qv::spreadsheet
