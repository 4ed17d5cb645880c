#include "spreadsheet/xlsx/merged_cells.h"

#include "spreadsheet/model/workbook.h"
#include "spreadsheet/xlsx/cell_references.h"
#include "spreadsheet/xlsx/cleared_areas.h"
#include "spreadsheet/xlsx/sheet_part.h"
#include "spreadsheet/xlsx/xlsx_reader.h"

#include <algorithm>
#include <functional>
#include <numeric>
#include <optional>
#include <span>
#include <tuple>
#include <utility>
#include <vector>

namespace qv::spreadsheet {

namespace {

auto rangeKey(const MergedRange& range) {
  return std::tuple(range.firstRow, range.firstColumn, range.lastRow, range.lastColumn);
}

// Whether each range comes after the one before, by rows and then columns:
// then no two are alike.
bool ascend(std::span<const MergedRange> ranges) {
  return std::adjacent_find(ranges.begin(), ranges.end(), [](const MergedRange& a, const MergedRange& b) {
           return !(rangeKey(a) < rangeKey(b));
         }) == ranges.end();
}

// Drops each range from `from` on that repeats one earlier in the list,
// keeping the order of the rest. Ranges each after the one before in
// their own order repeat none; merges are mostly written so.
void dropRepeatedRanges(std::vector<MergedRange>& ranges, std::size_t from) {
  if (ascend(ranges)) return;
  // Sorted by range and then position, the first of equal ranges is the
  // one kept.
  std::vector<std::size_t> order(ranges.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return std::pair(rangeKey(ranges[a]), a) < std::pair(rangeKey(ranges[b]), b);
  });
  std::vector<bool> repeated(ranges.size());
  for (std::size_t i = 1; i < order.size(); ++i)
    if (order[i] >= from && ranges[order[i]] == ranges[order[i - 1]]) repeated[order[i]] = true;
  std::size_t kept = from;
  for (std::size_t i = from; i < ranges.size(); ++i)
    if (!repeated[i]) ranges[kept++] = ranges[i];
  ranges.resize(kept);
}

// A cell that a new range covers, other than the range's top-left one,
// loses its content when it has a format and goes otherwise. Clearing is
// the same whichever range clears a cell first, so all are cleared in one
// pass over the cells.
void clearMergedAreas(Worksheet& sheet, std::span<const MergedRange> ranges) {
  auto clearsAny = [](const MergedRange& range) {
    return range.lastColumn > range.firstColumn || range.lastRow > range.firstRow;
  };
  if (std::none_of(ranges.begin(), ranges.end(), clearsAny)) return;
  ClearedAreas cleared = ClearedAreas::ofMergedRanges(ranges);
  sheet.clearCellsWhere([&](int row, int column, bool hasFormat) {
    if (!cleared.contains(row, column)) return CellClearing::Keep;
    return hasFormat ? CellClearing::EmptyContent : CellClearing::Remove;
  });
}

// The corners of a ref with one colon, at colon, and whether it is written
// as producers write it (readPlainReference reads each corner whole), then
// read in one pass; any other as each corner's reference gives it. A ref so
// written is the one text of its range.
struct Corners {
  CellIndex first, last;
  bool plain;

  MergedRange range() const { return {first.row, first.column, last.row, last.column}; }
};
Corners cornersOf(std::string_view ref, std::size_t colon) {
  const std::string_view second = ref.substr(colon + 1);
  CellIndex first, last;
  if (readPlainReference(ref, first) == colon && readPlainReference(second, last) == second.size())
    return {first, last, true};
  first = referenceIndexOf(ref.substr(0, colon));
  return {first, referenceIndexOf(second), false};
}

// The corners of a ref that names a range: one colon, and no corner in
// row 0, which lies outside the sheet; none for any other ref.
std::optional<Corners> rangeCornersOf(std::string_view ref) {
  std::size_t colon = ref.find(':');
  if (colon == std::string_view::npos || colon + 1 == ref.size() || ref.find(':', colon + 1) != std::string_view::npos)
    return std::nullopt;
  Corners corners = cornersOf(ref, colon);
  if (corners.first.row < 0 || corners.last.row < 0) return std::nullopt;
  return corners;
}

// Appends the ref's range and the ref to the sheet's, a repeat included;
// whether the ref names a range.
bool appendMergedRange(Worksheet& sheet, std::string_view ref) {
  std::optional<Corners> corners = rangeCornersOf(ref);
  if (!corners) return false;
  if (sheet.mergedRefs.try_emplace(std::string(ref), sheet.mergedRefCounter).second) ++sheet.mergedRefCounter;
  sheet.mergedRanges.push_back(corners->range());
  return true;
}

// The same for each merge of a plain list. Their refs join the sheet's as
// one text when the sheet has none yet and they are plainly written for
// ranges each after the one before, so no two alike; else, and those read
// before a fault, one by one.
bool appendPlainMergedRanges(Worksheet& sheet, std::string_view content) {
  std::vector<MergedRange>& ranges = sheet.mergedRanges.edit();
  const std::size_t before = ranges.size();
  std::string refs;
  bool plain = true;
  auto addEach = [&] { sheet.mergedRefCounter = sheet.mergedRefs.addRefs(refs, sheet.mergedRefCounter); };
  try {
    forEachPlainMergeRef(content, [&](std::string_view ref) {
      std::optional<Corners> corners = rangeCornersOf(ref);
      if (!corners) return;
      plain = plain && corners->plain;
      refs.append(ref);
      refs += MergedRefs::kRefEnd;
      ranges.push_back(corners->range());
    });
  } catch (...) {
    addEach();
    throw;
  }
  if (plain && sheet.mergedRefs.empty() && ascend(std::span(ranges).subspan(before))) {
    const int added = static_cast<int>(ranges.size() - before);
    sheet.mergedRefs.addNewRefs(std::move(refs), sheet.mergedRefCounter);
    sheet.mergedRefCounter += added;
  } else {
    addEach();
  }
  return ranges.size() > before;
}

// Appends the range of each of the part's merges, in document order;
// whether any names a range.
bool appendMergedRanges(Worksheet& sheet, const SheetPart& part) {
  bool named = false;
  if (!part.elements.mergeCells.empty()) {
    sheet.mergedRefs.edit().reserve(sheet.mergedRefs.size() + part.elements.mergeCells.size());
    for (pugi::xml_node element : part.elements.mergeCells)
      named = appendMergedRange(sheet, element.attribute("ref").value()) || named;
  }
  if (part.plainMerges) named = appendPlainMergedRanges(sheet, part.plainMerges->content()) || named;
  return named;
}

}  // namespace

void clearMergedArea(Worksheet& sheet, const MergedRange& range) { clearMergedAreas(sheet, std::span(&range, 1)); }

void readMergedCells(XlsxReader& reader, const SheetPart& part) {
  Worksheet& sheet = part.sheet;
  const std::string& sheetName = sheet.name();
  const std::size_t count = part.elements.mergeCells.size() + (part.plainMerges ? part.plainMerges->list.count : 0);
  // Most sheets have no merges: no lookup by name for those.
  if (count == 0 || !reader.sheetDataElements.contains(sheetName)) return;

  // Sized for every merge up front: grown step by step, a sheet of many
  // merges would copy them and touch new memory at each step.
  std::vector<MergedRange>& ranges = sheet.mergedRanges.edit();
  const std::size_t before = ranges.size();
  ranges.reserve(before + count);
  bool changed = false;
  try {
    changed = appendMergedRanges(sheet, part);
  } catch (...) {
    // The ranges read before the fault stay, each once.
    dropRepeatedRanges(ranges, before);
    throw;
  }
  dropRepeatedRanges(ranges, before);
  clearMergedAreas(sheet, std::span(ranges).subspan(before));
  if (changed) Workbook::noteSheetOnce(reader.workbook.mergeChangedSheets, sheetName);
}

}  // namespace qv::spreadsheet
