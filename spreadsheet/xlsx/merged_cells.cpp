#include "spreadsheet/xlsx/merged_cells.h"

#include "spreadsheet/model/workbook.h"
#include "spreadsheet/xlsx/cell_references.h"
#include "spreadsheet/xlsx/xlsx_reader.h"
#include "spreadsheet/xml/xml_queries.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

namespace qv::spreadsheet {

namespace {

std::uint64_t keyOf(int row, int column) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(row)) << 32) | static_cast<std::uint32_t>(column);
}

struct RangeHash {
  std::size_t operator()(const MergedRange& range) const { return range.hash(); }
};

// Empties the stored cells inside the range; the positions of cells
// without a format are gathered for removal.
void clearStoredCells(Worksheet& sheet, const MergedRange& range, std::vector<std::uint64_t>& removals) {
  const auto& rows = sheet.rows();
  auto row = std::lower_bound(rows.begin(), rows.end(), range.firstRow,
                              [](const SheetRow& item, int value) { return item.index < value; });
  for (; row != rows.end() && row->index <= range.lastRow; ++row) {
    auto cell = std::lower_bound(row->cells.begin(), row->cells.end(), range.firstColumn,
                                 [](const SheetCell& item, int value) { return item.column < value; });
    for (; cell != row->cells.end() && cell->column <= range.lastColumn; ++cell) {
      if (cell->row == range.firstRow && cell->column == range.firstColumn) continue;
      if (!cell->format) {
        removals.push_back(keyOf(cell->row, cell->column));
        continue;
      }
      sheet.findCell(cell->row, cell->column)->content.reset();
    }
  }
}

// Rebuilds the cell store without the gathered positions; rows left with
// no cell disappear. The counts stay as they were.
void removeCells(Worksheet& sheet, const std::vector<std::uint64_t>& removals) {
  if (removals.empty()) return;
  std::unordered_set<std::uint64_t> removed(removals.begin(), removals.end());
  std::vector<SheetCell> kept;
  kept.reserve(sheet.cellCount());
  for (const SheetRow& row : sheet.rows())
    for (const SheetCell& cell : row.cells)
      if (!removed.contains(keyOf(cell.row, cell.column))) kept.push_back(cell);
  sheet.clearCells();
  for (SheetCell& cell : kept) {
    SheetCell& stored = sheet.cellAt(cell.row, cell.column);
    stored.format = std::move(cell.format);
    stored.content = std::move(cell.content);
  }
}

}  // namespace

void clearMergedArea(Worksheet& sheet, const MergedRange& range) {
  std::vector<std::uint64_t> removals;
  clearStoredCells(sheet, range, removals);
  removeCells(sheet, removals);
}

void readMergedCells(XlsxReader& reader, const std::string& sheetName) {
  Workbook& workbook = reader.workbook;
  if (!reader.sheetDataElements.contains(sheetName)) return;
  Worksheet& sheet = reader.ensureSheet(sheetName);
  auto path = workbook.sheetPartPaths.find(sheetName);
  XmlDocument* document = path == workbook.sheetPartPaths.end() ? nullptr : reader.findPart(path->second);
  if (!document) return;

  std::unordered_set<MergedRange, RangeHash> known(sheet.mergedRanges.begin(), sheet.mergedRanges.end());
  std::vector<std::uint64_t> removals;
  bool changed = false;
  for (pugi::xml_node element : descendantElements(document->root(), "mergeCell")) {
    std::string_view ref = attributeValue(element, "ref").value_or("");
    std::size_t colon = ref.find(':');
    if (colon == std::string_view::npos || colon + 1 == ref.size() ||
        ref.find(':', colon + 1) != std::string_view::npos)
      continue;
    CellIndex first = referenceIndexOf(ref.substr(0, colon));
    CellIndex last = referenceIndexOf(ref.substr(colon + 1));
    // A corner in row 0 lies outside the sheet: no range.
    if (first.row < 0 || last.row < 0) continue;
    if (sheet.mergedRefs.try_emplace(std::string(ref), sheet.mergedRefCounter).second) ++sheet.mergedRefCounter;
    MergedRange range{first.row, first.column, last.row, last.column};
    if (known.insert(range).second) {
      sheet.mergedRanges.push_back(range);
      clearStoredCells(sheet, range, removals);
    }
    changed = true;
  }
  removeCells(sheet, removals);
  if (changed) Workbook::noteSheetOnce(workbook.mergeChangedSheets, sheetName);
}

}  // namespace qv::spreadsheet
