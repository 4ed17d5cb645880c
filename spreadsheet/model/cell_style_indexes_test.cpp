#include "spreadsheet/model/cell_style_indexes.h"

#include <gtest/gtest.h>

namespace qv::spreadsheet {
namespace {

TEST(CellStyleIndexesTest, FindsEveryCellWhateverTheOrderItCameIn) {
  CellStyleIndexes styles;
  styles.set(4, 2, 1);
  styles.set(4, 0, 2);  // earlier column of the last row
  styles.set(1, 7, 3);  // earlier row
  styles.set(4, 1, 4);
  styles.set(9, 0, 5);
  styles.set(4, 2, 6);  // replaces
  EXPECT_EQ(styles.find(4, 0), 2);
  EXPECT_EQ(styles.find(4, 1), 4);
  EXPECT_EQ(styles.find(4, 2), 6);
  EXPECT_EQ(styles.find(1, 7), 3);
  EXPECT_EQ(styles.find(9, 0), 5);
  EXPECT_EQ(styles.find(4, 3), std::nullopt);
  EXPECT_EQ(styles.find(2, 0), std::nullopt);
  EXPECT_EQ(styles.find(10, 0), std::nullopt);
  EXPECT_EQ(styles.size(), 5u);

  styles.set(4, 0, 7);  // replaces one that came out of order
  EXPECT_EQ(styles.find(4, 0), 7);
  EXPECT_EQ(styles.size(), 5u);
}

TEST(CellStyleIndexesTest, ManyCellsInOrderAcrossBlocks) {
  CellStyleIndexes styles;
  for (int row = 0; row < 3000; ++row) {
    styles.set(row, 1, row);
    styles.set(row, 5, row + 1);
  }
  styles.set(1500, 5, -1);
  EXPECT_EQ(styles.size(), 6000u);
  for (int row : {0, 7, 8, 1499, 1500, 2999}) {
    EXPECT_EQ(styles.find(row, 1), row);
    EXPECT_EQ(styles.find(row, 5), row == 1500 ? -1 : row + 1);
    EXPECT_EQ(styles.find(row, 3), std::nullopt);
  }
  EXPECT_EQ(styles.find(3000, 1), std::nullopt);
}

// The last cell set again, at the end of a full block and within one,
// replaces it rather than adding a second entry.
TEST(CellStyleIndexesTest, TheLastCellSetAgainIsReplaced) {
  for (int cells : {1, 16, 17}) {
    CellStyleIndexes styles;
    for (int column = 0; column < cells; ++column) styles.set(0, column, 1);
    styles.set(0, cells - 1, 2);
    EXPECT_EQ(styles.size(), static_cast<std::size_t>(cells)) << cells;
    EXPECT_EQ(styles.find(0, cells - 1), 2) << cells;
  }
}

}  // namespace
}  // namespace qv::spreadsheet
