#pragma once

#include "spreadsheet/model/sheet_records.h"
#include "spreadsheet/xlsx/merged_range_index.h"

#include <climits>
#include <cstddef>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace qv::spreadsheet {

// Whether a cell lies in any of the areas a merge clears. A sheet's cells
// are asked in row order, so the areas that span the current row are kept
// at hand while there are few: a cell then costs a look at those, not a
// search of every area. Many areas spanning one row, or a row asked out of
// order, hand the rest of the questions to a MergedRangeIndex.
class ClearedAreas {
 public:
  explicit ClearedAreas(std::vector<MergedRange> areas);
  // The areas of merged ranges: each range's cells but its top-left one,
  // as at most two areas, made as the rows reach the range rather than all
  // up front. The ranges must outlive this.
  static ClearedAreas ofMergedRanges(std::span<const MergedRange> ranges);

  // Inline for the common question, a cell of a row the areas at hand
  // answer for: a sheet asks it of every cell.
  bool contains(int row, int column) {
    if (m_swept && row >= m_row && row <= m_steadyUntil) return spanningContains(row, column);
    return containsElsewhere(row, column);
  }

 private:
  ClearedAreas(std::span<const MergedRange> sources, bool mergedRanges);
  void sortSources();
  bool containsElsewhere(int row, int column);
  bool spanningContains(int row, int column) const {
    if (column < m_spanningColumns.first || column > m_spanningColumns.second) return false;
    for (const MergedRange& area : m_spanning)
      if (area.contains(row, column)) return true;
    return false;
  }
  void moveTo(int row);
  std::vector<MergedRange> allAreas() const;

  // The areas, or the merged ranges they are made of, by first row: the
  // caller's, or a sorted copy.
  std::vector<MergedRange> m_owned;
  std::span<const MergedRange> m_sources;
  bool m_mergedRanges;
  std::size_t m_next = 0;  // the first source not reached yet
  std::vector<MergedRange> m_spanning;
  // Every column those areas may hold lies in these: most cells of a row
  // lie outside them.
  std::pair<int, int> m_spanningColumns{INT_MAX, INT_MIN};
  int m_row = -1;
  // The areas at hand are those of every row from m_row to this one: no
  // source begins and none of them ends before.
  int m_steadyUntil = INT_MIN;
  bool m_swept = true;
  std::optional<MergedRangeIndex> m_index;
};

}  // namespace qv::spreadsheet
