/*
 * Exercises the sparse worksheet model through its public calls. The fixture gives each test a new
 * workbook and an empty sheet; cells are created through cellAt, then read back by walking the
 * rows, by findCell or through the dense grid of sheetRows. The checks cover sort order, stored
 * counts against the outer size, the room reserved for a row, and how cells share and compare
 * formats.
 */
#include "spreadsheet/model/spreadsheet_exception.h"
#include "spreadsheet/model/workbook.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace qv::spreadsheet {
namespace {

class WorksheetTest : public ::testing::Test {
 protected:
  Workbook workbook;
  Worksheet sheet{workbook, "Sheet1"};

  // Writing to a position that already has a cell replaces its content and adds no second cell.
  void put(int row, int column, std::int64_t value) { sheet.cellAt(row, column).content = IntegerContent{value}; }
};

TEST_F(WorksheetTest, ARowBegunWithRoomTakesItsCellsWithoutMovingThem) {
  put(2, 0, 1);
  for (int row : {9, 5}) {  // appended, and inserted before the last row
    SCOPED_TRACE(row);
    // The address is held across 49 more inserts into the row. Had the row's storage been
    // reallocated on the way, findCell would return another address. Row 9 goes after row 2, then
    // row 5 between them, so both ways of beginning a row are covered.
    const SheetCell* first = &sheet.cellAt(row, 0, 50);
    sheet.cellAt(row, 0, 50);  // the row exists: no new room, same cell
    for (int column = 1; column < 50; ++column) put(row, column, column);
    EXPECT_EQ(sheet.findCell(row, 0), first);
  }
  EXPECT_EQ(sheet.rows().size(), 3u);
  // One cell in row 2 and 50 in each of rows 9 and 5.
  EXPECT_EQ(sheet.cellCount(), 101u);
}

TEST_F(WorksheetTest, RoomGuessedWrongIsGivenBackWhenTheNextRowBegins) {
  // A wide row, then narrow rows each sized after the row before.
  for (int column = 0; column < 1000; ++column) put(0, column, column);
  // The hint is the size of the row before: 1000 for row 1, then 1 for rows 2 and 3. Row 3 is
  // needed so that row 2 is no longer the last row when its capacity is checked; row 3 itself is
  // not checked, as no row begins after it.
  for (int row = 1; row <= 3; ++row) sheet.cellAt(row, 0, sheet.rows().back().cells.size());
  EXPECT_LE(sheet.rows()[1].cells.capacity(), 2u);
  EXPECT_LE(sheet.rows()[2].cells.capacity(), 2u);
}

TEST_F(WorksheetTest, OutOfOrderInsertsKeepRowsAndColumnsSorted) {
  put(5, 2, 1);
  put(5, 0, 2);
  put(1, 3, 3);
  put(5, 1, 4);
  put(9, 0, 5);
  put(1, 3, 6);  // same cell again

  // Collected in storage order and not sorted here, so the comparison fails if either rows or
  // columns are out of order.
  std::vector<std::tuple<int, int, std::int64_t>> seen;
  for (const SheetRow& row : sheet.rows())
    for (const SheetCell& cell : row.cells)
      seen.emplace_back(cell.row, cell.column, std::get<IntegerContent>(*cell.content).value);
  std::vector<std::tuple<int, int, std::int64_t>> expected{{1, 3, 6}, {5, 0, 2}, {5, 1, 4}, {5, 2, 1}, {9, 0, 5}};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(sheet.cellCount(), 5u);
  // The outer size is the highest index plus one, not the number of stored rows: row 9 gives 10
  // and column 3 gives 4, though only three rows exist.
  EXPECT_EQ(sheet.rowCount(), 10);
  EXPECT_EQ(sheet.columnCount(), 4);
  EXPECT_EQ(std::get<IntegerContent>(*sheet.findCell(5, 1)->content).value, 4);
  EXPECT_EQ(sheet.findCell(5, 3), nullptr);
  EXPECT_EQ(sheet.findCell(2, 0), nullptr);
  EXPECT_THROW(sheet.cellAt(-1, 0), std::invalid_argument);
}

TEST_F(WorksheetTest, SheetRowsFillsTheRectangleWithGaps) {
  EXPECT_TRUE(sheetRows(sheet).empty());
  // A column width alone adds no cell, so the grid stays empty.
  sheet.columnWidths[0] = 12;
  EXPECT_TRUE(sheetRows(sheet).empty());

  // A cell without content still counts: (2, 2) makes a grid of 3 by 3 with nulls in the gaps.
  sheet.cellAt(2, 2);
  auto single = sheetRows(sheet);
  ASSERT_EQ(single.size(), 3u);
  for (const auto& row : single) ASSERT_EQ(row.size(), 3u);
  EXPECT_EQ(single[2][2], sheet.findCell(2, 2));
  EXPECT_EQ(single[2][1], nullptr);
  EXPECT_EQ(single[0][0], nullptr);

  // The widest row sets the width of every row: column 4 in row 1 pads row 0 to five entries as
  // well.
  Worksheet two(workbook, "Two");
  two.cellAt(0, 1);
  two.cellAt(1, 4);
  auto grid = sheetRows(two);
  ASSERT_EQ(grid.size(), 2u);
  EXPECT_EQ(grid[0].size(), 5u);
  EXPECT_EQ(grid[1].size(), 5u);
  EXPECT_NE(grid[0][1], nullptr);
  EXPECT_NE(grid[1][4], nullptr);
}

TEST_F(WorksheetTest, SheetRowsRefusesAHugeRectangle) {
  // The last row and column of the .xlsx grid: a full rectangle would need 1048576 x 16384, over
  // 17 billion entries, for one stored cell.
  sheet.cellAt(1048575, 16383).format = workbook.sharedDefaultFormat(NumFormat::general());
  EXPECT_EQ(sheet.cellCount(), 1u);
  try {
    sheetRows(sheet);
    FAIL() << "expected an error";
  } catch (const ExcelFormatException& error) {
    EXPECT_NE(std::string(error.what()).find("too large"), std::string::npos);
  }
  // The sparse walk still reaches the cell.
  EXPECT_EQ(sheet.rows().front().cells.front().column, 16383);
}

TEST_F(WorksheetTest, RecomputeSizeFollowsTheCells) {
  put(3, 7, 1);
  put(0, 1, 2);
  sheet.clearCells();
  sheet.recomputeSize();
  EXPECT_EQ(sheet.rowCount(), 0);
  EXPECT_EQ(sheet.columnCount(), 0);
  // The two extents come from different cells: row 4 gives 5 rows, column 5 gives 6 columns.
  put(4, 2, 1);
  put(1, 5, 1);
  sheet.recomputeSize();
  EXPECT_EQ(sheet.rowCount(), 5);
  EXPECT_EQ(sheet.columnCount(), 6);
}

TEST_F(WorksheetTest, CellFormatOfGivesTheCellItsOwnCopyOfASharedFormat) {
  auto shared = std::make_shared<CellFormat>(CellFormat{.fontScheme = FontScheme::Minor, .bold = true});
  shared->fromStylesPart = true;
  SheetCell& cell = sheet.cellAt(0, 0);
  cell.format = shared;

  // The copy keeps the bold flag but drops the font scheme and the styles part mark, while the
  // shared format, which other cells may hold, stays as it was.
  auto own = cellFormatOf(cell);
  EXPECT_NE(own.get(), shared.get());
  EXPECT_FALSE(own->fromStylesPart);
  EXPECT_EQ(own->fontScheme, FontScheme::Unset);
  EXPECT_TRUE(own->bold);
  EXPECT_EQ(cellFormatOf(cell).get(), own.get());  // kept from then on
  EXPECT_TRUE(shared->fromStylesPart);
}

TEST_F(WorksheetTest, CellsCompareByPositionFormatAndContent) {
  // The two formats are separate allocations with equal values, so equality has to compare what
  // the pointers lead to, not the pointers.
  SheetCell a{std::make_shared<const CellFormat>(CellFormat{.bold = true}), IntegerContent{1}, 0, 0};
  SheetCell b{std::make_shared<const CellFormat>(CellFormat{.bold = true}), IntegerContent{1}, 0, 0};
  EXPECT_EQ(a, b);
  b.column = 1;
  EXPECT_NE(a, b);
  SheetCell c{nullptr, IntegerContent{1}, 0, 0};
  EXPECT_NE(a, c);
}

}  // namespace
}  // namespace qv::spreadsheet
