#include "spreadsheet/xlsx/merged_cells.h"

#include "spreadsheet/model/workbook.h"
#include "spreadsheet/xlsx/cell_references.h"
#include "spreadsheet/xlsx/cleared_areas.h"
#include "spreadsheet/xlsx/xlsx_reader.h"
#include "spreadsheet/xml/xml_queries.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

namespace qv::spreadsheet {

namespace {

struct RangeHash {
  std::size_t operator()(const MergedRange& range) const { return range.hash(); }
};

// A range without its top-left cell, as at most two ranges.
void addClearedParts(const MergedRange& range, std::vector<MergedRange>& parts) {
  if (range.lastColumn > range.firstColumn)
    parts.push_back({range.firstRow, range.firstColumn + 1, range.lastRow, range.lastColumn});
  if (range.lastRow > range.firstRow)
    parts.push_back({range.firstRow + 1, range.firstColumn, range.lastRow, range.firstColumn});
}

// A cell that a new range covers, other than the range's top-left one,
// loses its content when it has a format and goes otherwise. Clearing is
// the same whichever range clears a cell first, so all are cleared in one
// pass over the cells.
void clearParts(Worksheet& sheet, std::vector<MergedRange> parts) {
  if (parts.empty()) return;
  ClearedAreas cleared(std::move(parts));
  sheet.clearCellsWhere([&](int row, int column, bool hasFormat) {
    if (!cleared.contains(row, column)) return CellClearing::Keep;
    return hasFormat ? CellClearing::EmptyContent : CellClearing::Remove;
  });
}

}  // namespace

void clearMergedArea(Worksheet& sheet, const MergedRange& range) {
  std::vector<MergedRange> parts;
  addClearedParts(range, parts);
  clearParts(sheet, std::move(parts));
}

void readMergedCells(XlsxReader& reader, const SheetPart& part) {
  Workbook& workbook = reader.workbook;
  Worksheet& sheet = part.sheet;
  const std::string& sheetName = sheet.name();
  // Most sheets have no merges: no lookup by name for those.
  if (part.elements.mergeCells.empty() || !reader.sheetDataElements.contains(sheetName)) return;

  // Sized for every element up front: grown step by step, a sheet of many
  // merges would copy them and touch new memory at each step.
  const std::size_t count = part.elements.mergeCells.size();
  std::unordered_set<MergedRange, RangeHash> known(sheet.mergedRanges.size() + count);
  known.insert(sheet.mergedRanges.begin(), sheet.mergedRanges.end());
  sheet.mergedRefs.edit().reserve(sheet.mergedRefs.size() + count);
  sheet.mergedRanges.edit().reserve(sheet.mergedRanges.size() + count);
  std::vector<MergedRange> cleared;
  cleared.reserve(2 * count);
  bool changed = false;
  for (pugi::xml_node element : part.elements.mergeCells) {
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
      addClearedParts(range, cleared);
    }
    changed = true;
  }
  clearParts(sheet, std::move(cleared));
  if (changed) Workbook::noteSheetOnce(workbook.mergeChangedSheets, sheetName);
}

}  // namespace qv::spreadsheet
