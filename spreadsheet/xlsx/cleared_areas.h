#pragma once

#include "spreadsheet/model/sheet_records.h"
#include "spreadsheet/xlsx/merged_range_index.h"

#include <cstddef>
#include <optional>
#include <span>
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

  bool contains(int row, int column);

 private:
  ClearedAreas(std::span<const MergedRange> sources, bool mergedRanges);
  void sortSources();
  void moveTo(int row);
  std::vector<MergedRange> allAreas() const;

  // The areas, or the merged ranges they are made of, by first row: the
  // caller's, or a sorted copy.
  std::vector<MergedRange> m_owned;
  std::span<const MergedRange> m_sources;
  bool m_mergedRanges;
  std::size_t m_next = 0;  // the first source not reached yet
  std::vector<MergedRange> m_spanning;
  int m_row = -1;
  bool m_swept = true;
  std::optional<MergedRangeIndex> m_index;
};

}  // namespace qv::spreadsheet
