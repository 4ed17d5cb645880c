#include "spreadsheet/model/worksheet.h"

#include "spreadsheet/model/spreadsheet_exception.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace qv::spreadsheet {

namespace {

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
    return format && other.format && *format == *other.format;
}

std::shared_ptr<const CellFormat> cellFormatOf(SheetCell& cell) {
    if (cell.format && cell.format->fromStylesPart)
        cell.format = std::make_shared<const CellFormat>(copyCellFormat(*cell.format));
    return cell.format;
}

Worksheet::Worksheet(Workbook& workbook, std::string name) : workbook_(&workbook), name_(std::move(name)) {}

Worksheet::Worksheet(const Worksheet& source, std::string name)
    : rightToLeft(source.rightToLeft),
      columnWidths(source.columnWidths),
      rowHeights(source.rowHeights),
      mergedRefs(source.mergedRefs),
      mergedRefCounter(source.mergedRefCounter),
      mergedRanges(source.mergedRanges),
      headerFooter(source.headerFooter),
      workbook_(source.workbook_),
      name_(std::move(name)),
      rows_(source.rows_) {
    recomputeSize();
}

const SheetCell* Worksheet::findCell(int row, int column) const {
    auto rowIt = lowerBound(rows_, row, rowIndexOf);
    if (rowIt == rows_.end() || rowIt->index != row) return nullptr;
    auto cellIt = lowerBound(rowIt->cells, column, columnOf);
    if (cellIt == rowIt->cells.end() || cellIt->column != column) return nullptr;
    return &*cellIt;
}

SheetCell* Worksheet::findCell(int row, int column) {
    return const_cast<SheetCell*>(std::as_const(*this).findCell(row, column));
}

SheetCell& Worksheet::cellAt(int row, int column) { return cellAt(row, column, 0); }

SheetCell& Worksheet::cellAt(int row, int column, std::size_t newRowCapacity) {
    if (row < 0 || column < 0)
        throw std::invalid_argument("Negative cell index: row " + std::to_string(row) + ", column " +
                                    std::to_string(column));
    SheetRow* target;
    if (rows_.empty() || rows_.back().index < row) {
        if (!rows_.empty() && rows_.back().cells.capacity() > 2 * rows_.back().cells.size())
            rows_.back().cells.shrink_to_fit();
        target = &rows_.emplace_back(SheetRow{row, {}});
        target->cells.reserve(newRowCapacity);
    } else if (rows_.back().index == row) {
        target = &rows_.back();
    } else {
        auto rowIt = lowerBound(rows_, row, rowIndexOf);
        if (rowIt->index != row) {
            rowIt = rows_.insert(rowIt, SheetRow{row, {}});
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
    rowCount_ = std::max(rowCount_, row + 1);
    columnCount_ = std::max(columnCount_, column + 1);
    return *cell;
}

std::size_t Worksheet::cellCount() const {
    std::size_t count = 0;
    for (const SheetRow& row : rows_) count += row.cells.size();
    return count;
}

void Worksheet::clearCells() { rows_.clear(); }

void Worksheet::recomputeSize() {
    rowCount_ = rows_.empty() ? 0 : rows_.back().index + 1;
    columnCount_ = 0;
    for (const SheetRow& row : rows_)
        if (!row.cells.empty()) columnCount_ = std::max(columnCount_, row.cells.back().column + 1);
}

std::vector<std::vector<const SheetCell*>> sheetRows(const Worksheet& sheet) {
    if (!sheet.hasCells() || sheet.rowCount() <= 0 || sheet.columnCount() <= 0) return {};
    auto rowCount = static_cast<std::size_t>(sheet.rowCount());
    auto columnCount = static_cast<std::size_t>(sheet.columnCount());
    if (rowCount * columnCount > maxSheetRowsEntries)
        throw ExcelFormatException("Sheet \"" + sheet.name() + "\" is too large to expand: " +
                                   std::to_string(rowCount) + " rows by " + std::to_string(columnCount) +
                                   " columns exceeds " + std::to_string(maxSheetRowsEntries) + " cells.");

    std::vector<std::vector<const SheetCell*>> grid(rowCount, std::vector<const SheetCell*>(columnCount, nullptr));
    for (const SheetRow& row : sheet.rows()) {
        if (static_cast<std::size_t>(row.index) >= rowCount) continue;
        for (const SheetCell& cell : row.cells)
            if (static_cast<std::size_t>(cell.column) < columnCount)
                grid[static_cast<std::size_t>(row.index)][static_cast<std::size_t>(cell.column)] = &cell;
    }
    return grid;
}

}  // namespace qv::spreadsheet
