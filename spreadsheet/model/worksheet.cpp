/*
 * Keeps a sheet's cells in one of two forms and converts them one way. Readers fill the compact
 * store; the first access that needs SheetCell objects runs makeCells, which moves every cell into
 * m_rows and empties the store. Rows are sorted by index and cells by column, which the binary
 * searches and the size computation depend on. Methods that can work on the compact form try it
 * first and so leave the objects unmade. The row and column counts grow as cells are added and
 * shrink only in recomputeSize.
 */
#include "spreadsheet/model/worksheet.h"

#include "spreadsheet/model/spreadsheet_exception.h"
#include "spreadsheet/model/workbook.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace qv::spreadsheet {

namespace {

// Gives the first item whose key is not below the one sought, or the end; a caller must still
// compare the key.
template <typename Items, typename Key>
auto lowerBound(Items& items, int key, Key keyOf) {
  return std::lower_bound(items.begin(), items.end(), key,
                          [&](const auto& item, int value) { return keyOf(item) < value; });
}

int rowIndexOf(const SheetRow& row) { return row.index; }
int columnOf(const SheetCell& cell) { return cell.column; }

}  // namespace

bool SheetCell::operator==(const SheetCell& other) const {
  if (this == &other) return true;
  if (row != other.row || column != other.column || content != other.content) return false;
  if (format == other.format) return true;
  // Two separate format objects with equal values count as equal; a format against none does not.
  return format && other.format && *format == *other.format;
}

std::shared_ptr<const CellFormat> cellFormatOf(SheetCell& cell) {
  // Only a format marked as shared is copied, so other cells using it are unaffected by the
  // replacement.
  if (cell.format && cell.format->fromStylesPart)
    cell.format = std::make_shared<const CellFormat>(copyCellFormat(*cell.format));
  return cell.format;
}

Worksheet::Worksheet(Workbook& workbook, std::string name) : m_workbook(&workbook), m_name(std::move(name)) {}

Worksheet::Worksheet(const Worksheet& source, std::string name)
    : rightToLeft(source.rightToLeft),
      columnWidths(source.columnWidths),
      rowHeights(source.rowHeights),
      mergedRefs(source.mergedRefs),
      mergedRefCounter(source.mergedRefCounter),
      mergedRanges(source.mergedRanges),
      headerFooter(source.headerFooter),
      m_workbook(source.m_workbook),
      m_name(std::move(name)),
      m_rows(source.m_rows),
      m_compact(source.m_compact) {
  // The counts are worked out from the copied cells, as the source's may still cover cells since
  // removed.
  recomputeSize();
}

bool Worksheet::hasSharedTexts() const { return m_workbook->sharedTexts != nullptr; }

bool Worksheet::replaceStored(int row, int column, const std::optional<CellContent>& content,
                              const std::shared_ptr<const CellFormat>& format) {
  // Once m_rows holds cells the compact store is empty, so the search is skipped and the caller
  // gets false.
  CompactCell* cell = m_rows.empty() ? m_compact.find(row, column) : nullptr;
  return cell && m_compact.replace(*cell, content, format);
}

std::shared_ptr<const CellFormat> Worksheet::cellFormatAt(int row, int column) {
  if (CompactCell* cell = m_rows.empty() ? m_compact.find(row, column) : nullptr) {
    const std::shared_ptr<const CellFormat>& format = m_compact.formatOf(*cell);
    if (!format || !format->fromStylesPart) return format;
    auto own = std::make_shared<const CellFormat>(copyCellFormat(*format));
    // When the store does not take the new format, control falls through to findCell, which makes
    // the cell objects, and cellFormatOf sets it there.
    if (m_compact.setFormat(*cell, own)) return own;
  }
  SheetCell* cell = findCell(row, column);
  return cell && cell->format ? cellFormatOf(*cell) : nullptr;
}

void Worksheet::clearRowCellsWhere(const std::function<CellClearing(int row, int column, bool hasFormat)>& decide) {
  for (SheetRow& row : m_rows) {
    std::erase_if(row.cells, [&](SheetCell& cell) {
      CellClearing clearing = decide(cell.row, cell.column, cell.format != nullptr);
      if (clearing == CellClearing::EmptyContent) cell.content.reset();
      return clearing == CellClearing::Remove;
    });
  }
  // Emptied rows must go: hasCells and holdsCellObjects judge by whether m_rows is empty.
  std::erase_if(m_rows, [](const SheetRow& row) { return row.cells.empty(); });
}

void Worksheet::visitCells(const std::function<void(const SheetCell&)>& visit) const {
  if (!m_compact.empty()) {
    m_compact.visitCells(m_workbook->sharedTexts, visit);
    return;
  }
  for (const SheetRow& row : m_rows)
    for (const SheetCell& cell : row.cells) visit(cell);
}

// Each row's list is sized once, in a first pass: growing a million small
// lists cell by cell costs more in the allocator than making the cells.
void Worksheet::makeCells() const {
  std::vector<std::pair<int, std::size_t>> sizes = m_compact.rowSizes();
  m_rows.reserve(sizes.size());
  for (auto [row, count] : sizes) m_rows.emplace_back(SheetRow{row, {}}).cells.reserve(count);
  // The iterator only moves forward, so rowSizes and forEach must give the rows in the same order.
  auto rowIt = m_rows.begin();
  m_compact.forEach(m_workbook->sharedTexts, [&](SheetCell&& cell) {
    while (rowIt->index != cell.row) ++rowIt;
    rowIt->cells.push_back(std::move(cell));
  });
  m_compact.clear();
}

const SheetCell* Worksheet::findCell(int row, int column) const {
  materialize();
  auto rowIt = lowerBound(m_rows, row, rowIndexOf);
  if (rowIt == m_rows.end() || rowIt->index != row) return nullptr;
  auto cellIt = lowerBound(rowIt->cells, column, columnOf);
  if (cellIt == rowIt->cells.end() || cellIt->column != column) return nullptr;
  return &*cellIt;
}

SheetCell* Worksheet::findCell(int row, int column) {
  return const_cast<SheetCell*>(std::as_const(*this).findCell(row, column));
}

SheetCell& Worksheet::cellAt(int row, int column) { return cellAt(row, column, 0); }

SheetCell& Worksheet::cellAt(int row, int column, std::size_t newRowCapacity) {
  materialize();
  if (row < 0 || column < 0)
    throw std::invalid_argument("Negative cell index: row " + std::to_string(row) + ", column " +
                                std::to_string(column));
  SheetRow* target;
  if (m_rows.empty() || m_rows.back().index < row) {
    // With 3 cells in room for 10, 10 > 6 and the room is given back; with 5 cells, 10 > 10 fails
    // and it stays.
    if (!m_rows.empty() && m_rows.back().cells.capacity() > 2 * m_rows.back().cells.size())
      m_rows.back().cells.shrink_to_fit();
    target = &m_rows.emplace_back(SheetRow{row, {}});
    target->cells.reserve(newRowCapacity);
  } else if (m_rows.back().index == row) {
    target = &m_rows.back();
  } else {
    // The last row's index is above row here, so the search cannot reach the end and rowIt can be
    // read.
    auto rowIt = lowerBound(m_rows, row, rowIndexOf);
    if (rowIt->index != row) {
      rowIt = m_rows.insert(rowIt, SheetRow{row, {}});
      rowIt->cells.reserve(newRowCapacity);
    }
    target = &*rowIt;
  }

  std::vector<SheetCell>& cells = target->cells;
  SheetCell* cell;
  if (cells.empty() || cells.back().column < column) {
    cell = &cells.emplace_back(SheetCell{nullptr, std::nullopt, row, column});
  } else if (cells.back().column == column) {
    cell = &cells.back();
  } else {
    auto cellIt = lowerBound(cells, column, columnOf);
    if (cellIt->column != column) cellIt = cells.insert(cellIt, SheetCell{nullptr, std::nullopt, row, column});
    cell = &*cellIt;
  }
  // Indexes count from zero: a cell in row 4 raises the count to 5.
  m_rowCount = std::max(m_rowCount, row + 1);
  m_columnCount = std::max(m_columnCount, column + 1);
  return *cell;
}

std::size_t Worksheet::cellCount() const {
  std::size_t count = 0;
  for (const SheetRow& row : m_rows) count += row.cells.size();
  // One of the two sums is zero, as cells live in only one form at a time.
  return count + m_compact.size();
}

// The counts stay as they were until recomputeSize runs.
void Worksheet::clearCells() {
  m_rows.clear();
  m_compact.clear();
}

void Worksheet::recomputeSize() {
  if (!m_compact.empty()) {
    m_rowCount = m_compact.lastRow() + 1;
    m_columnCount = m_compact.columnCount();
    return;
  }
  m_rowCount = m_rows.empty() ? 0 : m_rows.back().index + 1;
  m_columnCount = 0;
  // Cells are sorted, so a row's last cell is its furthest: rows ending in columns 2 and 6 give 7
  // columns.
  for (const SheetRow& row : m_rows)
    if (!row.cells.empty()) m_columnCount = std::max(m_columnCount, row.cells.back().column + 1);
}

std::vector<std::vector<const SheetCell*>> sheetRows(const Worksheet& sheet) {
  if (!sheet.hasCells() || sheet.rowCount() <= 0 || sheet.columnCount() <= 0) return {};
  auto rowCount = static_cast<std::size_t>(sheet.rowCount());
  auto columnCount = static_cast<std::size_t>(sheet.columnCount());
  // 1,000,000 rows by 10 columns just fits; an 11th column throws before the grid is allocated.
  if (rowCount * columnCount > maxSheetRowsEntries)
    throw ExcelFormatException("Sheet \"" + sheet.name() + "\" is too large to expand: " + std::to_string(rowCount) +
                               " rows by " + std::to_string(columnCount) + " columns exceeds " +
                               std::to_string(maxSheetRowsEntries) + " cells.");

  std::vector<std::vector<const SheetCell*>> grid(rowCount, std::vector<const SheetCell*>(columnCount, nullptr));
  for (const SheetRow& row : sheet.rows()) {
    // Cells outside the counts are left out so that no write lands beyond the grid; a negative
    // index turns into a huge one and is skipped too.
    if (static_cast<std::size_t>(row.index) >= rowCount) continue;
    for (const SheetCell& cell : row.cells)
      if (static_cast<std::size_t>(cell.column) < columnCount)
        grid[static_cast<std::size_t>(row.index)][static_cast<std::size_t>(cell.column)] = &cell;
  }
  return grid;
}

}  // namespace qv::spreadsheet
