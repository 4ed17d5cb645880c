#pragma once

#include "spreadsheet/model/sheet_records.h"
#include "spreadsheet/xlsx/merged_range_index.h"

#include <cstddef>
#include <optional>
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

  bool contains(int row, int column);

 private:
  void moveTo(int row);

  std::vector<MergedRange> m_areas;  // by first row
  std::size_t m_next = 0;            // the first area not reached yet
  std::vector<MergedRange> m_spanning;
  int m_row = -1;
  bool m_swept = true;
  std::optional<MergedRangeIndex> m_index;
};

}  // namespace qv::spreadsheet
