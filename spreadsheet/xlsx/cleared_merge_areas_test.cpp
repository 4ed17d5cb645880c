#include "spreadsheet/xlsx/cleared_areas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

namespace qv::spreadsheet {
namespace {

// The areas of merged ranges answer as a scan of the ranges does (every
// cell of a range but its top-left one), whether the cells come in row
// order, with many ranges spanning a row, or not in order, and whether the
// ranges come by first row or not.
TEST(ClearedMergeAreasTest, AnswerLikeAScanOfTheRanges) {
  struct Case {
    const char* what;
    int tallRanges;
    bool rowsBackwards;
    bool rangesBackwards;
  };
  for (const Case& c : {Case{"rows in order", 0, false, false}, Case{"many spanning a row", 60, false, false},
                        Case{"rows out of order", 0, true, false}, Case{"ranges out of order", 0, false, true}}) {
    SCOPED_TRACE(c.what);
    std::vector<MergedRange> ranges;
    for (int i = 0; i < 300; ++i) {
      int row = (i * 37) % 50, column = (i * 11) % 40;
      ranges.push_back({row, column, row + i % 7, column + i % 5});
    }
    std::sort(ranges.begin(), ranges.end(),
              [](const MergedRange& a, const MergedRange& b) { return a.firstRow < b.firstRow; });
    if (c.rangesBackwards) std::reverse(ranges.begin(), ranges.end());
    for (int i = 0; i < c.tallRanges; ++i) ranges.push_back({0, 60 + i, 59, 61 + i});
    const std::vector<MergedRange> given = ranges;
    ClearedAreas cleared = ClearedAreas::ofMergedRanges(ranges);
    for (int step = 0; step < 60; ++step) {
      int row = c.rowsBackwards ? 59 - step : step;
      for (int column = 0; column < 130; ++column) {
        bool expected = std::any_of(ranges.begin(), ranges.end(), [&](const MergedRange& range) {
          return range.contains(row, column) && !(row == range.firstRow && column == range.firstColumn);
        });
        ASSERT_EQ(cleared.contains(row, column), expected) << row << "," << column;
      }
    }
    EXPECT_EQ(ranges, given);
  }
}

// A range written from its right to its left corner, as C1:A3, still
// clears the cells below its first cell, as the reader always has.
TEST(ClearedMergeAreasTest, RangesWrittenBackwards) {
  const std::vector<MergedRange> ranges{{0, 2, 2, 0}, {6, 0, 4, 2}};
  ClearedAreas cleared = ClearedAreas::ofMergedRanges(ranges);
  std::set<std::pair<int, int>> found;
  for (int row = 0; row < 8; ++row)
    for (int column = 0; column < 4; ++column)
      if (cleared.contains(row, column)) found.insert({row, column});
  EXPECT_EQ(found, (std::set<std::pair<int, int>>{{1, 2}, {2, 2}}));
}

// Rows asked with gaps, again, or one back answer as a scan does: the
// areas at hand serve the rows up to the next range's first row or their
// own end, and no further.
TEST(ClearedMergeAreasTest, RowsAskedWithGapsAndRepeats) {
  std::vector<MergedRange> ranges;
  for (int i = 0; i < 40; ++i) {
    int row = i * 3 + i % 2, column = i % 6;
    ranges.push_back({row, column, row + i % 4, column + i % 3});
  }
  ranges.push_back({10, 8, 90, 9});
  std::sort(ranges.begin(), ranges.end(),
            [](const MergedRange& a, const MergedRange& b) { return a.firstRow < b.firstRow; });
  ClearedAreas cleared = ClearedAreas::ofMergedRanges(ranges);
  for (int row : {0, 0, 2, 1, 1, 5, 9, 8, 11, 11, 17, 30, 31, 29, 60, 62, 61, 90, 91, 130}) {
    for (int column = 0; column < 12; ++column) {
      bool expected = std::any_of(ranges.begin(), ranges.end(), [&](const MergedRange& range) {
        return range.contains(row, column) && !(row == range.firstRow && column == range.firstColumn);
      });
      ASSERT_EQ(cleared.contains(row, column), expected) << row << "," << column;
    }
  }
}

}  // namespace
}  // namespace qv::spreadsheet
