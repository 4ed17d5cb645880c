/*
 * Checks that cells kept in the compact store read back exactly as they were given, and that
 * changing them there has the same effect as changing made SheetCells. Tests store cells in row
 * and column order through a Worksheet, read them with visitCells, and then with findCell, which
 * works on made cells. The two comparison tests fill a second sheet alike, call rows() on it so
 * that its cells are made, and put both through the same steps. Storing has to come first: once a
 * sheet's cells are made, storeInOrder turns further ones down.
 */
#include "spreadsheet/model/workbook.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace qv::spreadsheet {
namespace {

// Writes the position into the text, so a test can tell which position the cell kept: 12 reads
// back as "shared 12". fillText is inherited and goes through textAt.
class FixedTexts : public SharedTextSource {
 public:
  StyledText textAt(std::uint32_t position) const override { return StyledText("shared " + std::to_string(position)); }
};

class CompactCellsTest : public ::testing::Test {
 protected:
  // The workbook holds a plain pointer to texts. Members are destroyed in reverse order, so texts,
  // declared first, outlives the workbook and the sheet that read through it.
  CompactCellsTest() { workbook.sharedTexts = &texts; }

  FixedTexts texts;
  Workbook workbook;
  Worksheet sheet{workbook, "Sheet1"};
};

// Values at the edges of what packs into a cell and values that do not,
// which the store keeps whole.
std::vector<std::optional<CellContent>> sampleContents() {
  // A text made of two runs, which a plain string could not give back.
  StyledText rich;
  rich.runs = std::vector<StyledText>{StyledText("a"), StyledText("b")};
  // The dates and times include values no calendar has, such as month 300 or hour -1, and years at
  // both ends of int: the store has to return them unchanged rather than correct or cut them. The
  // formulas come with a value and without one, as the two must stay distinct.
  return {std::nullopt,
          TextContent{StyledText("")},
          TextContent{StyledText("a text longer than the small-string buffer")},
          TextContent{rich},
          IntegerContent{std::numeric_limits<std::int64_t>::min()},
          DecimalContent{-0.1},
          DecimalContent{std::numeric_limits<double>::infinity()},
          BooleanContent{true},
          DateContent{1900, 1, 1},
          DateContent{-40000, 0, 255},
          DateContent{2024, 300, 1},
          DateContent{std::numeric_limits<int>::max(), 1, 1},
          DateContent{std::numeric_limits<int>::min(), 1, 1},
          TimeContent{23, 59, 59, 999, 999},
          TimeContent{-1, 0, 0, 0, 0},
          DateTimeContent{9999, 12, 31, 23, 59, 59, 999, 999},
          DateTimeContent{40000, 1, 1, 0, 0, 0, 0, 0},
          FormulaContent{"SUM(A1:A3)", "6"},
          FormulaContent{"NOW()", std::nullopt},
          ErrorContent{"#DIV/0!"}};
}

TEST_F(CompactCellsTest, CellsStoredInOrderReadBackAsTheyCameWithTheirFormats) {
  auto bold = std::make_shared<const CellFormat>(CellFormat{.bold = true});
  std::vector<std::optional<CellContent>> contents = sampleContents();
  // Three cells a row, in columns 0, 2 and 4: index 5 goes to row 1, column 4. Positions only
  // rise, as storing demands, and the gap between columns keeps the neighbouring numbers at
  // indexes 4 and 5 out of a run, so cells of their own are tested here. Odd indexes are bold.
  for (std::size_t i = 0; i < contents.size(); ++i)
    ASSERT_TRUE(
        sheet.storeInOrder(static_cast<int>(i / 3), static_cast<int>(i % 3) * 2, contents[i], i % 2 ? bold : nullptr));
  // The highest position the packed word can hold: 20 bits of row end at 1048575 and 14 bits of
  // column at 16383. The counts below are one past these, however few cells lie between.
  ASSERT_TRUE(sheet.storeSharedTextInOrder(1048575, 16383, 12, bold));
  EXPECT_EQ(sheet.cellCount(), contents.size() + 1);
  EXPECT_EQ(sheet.rowCount(), 1048576);
  EXPECT_EQ(sheet.columnCount(), 16384);

  std::size_t visited = 0;
  sheet.visitCells([&](const SheetCell& cell) {
    // The shared text cell comes last and has no entry in contents; it is counted here and checked
    // through findCell below.
    if (visited < contents.size()) {
      EXPECT_EQ(cell.content, contents[visited]) << visited;
      EXPECT_EQ(cell.row, static_cast<int>(visited / 3));
      EXPECT_EQ(cell.column, static_cast<int>(visited % 3) * 2);
      EXPECT_EQ(cell.format, visited % 2 ? bold : nullptr);
    }
    ++visited;
  });
  EXPECT_EQ(visited, contents.size() + 1);

  // Made into SheetCells on access, the same cells and the same format objects.
  const SheetCell* shared = sheet.findCell(1048575, 16383);
  ASSERT_NE(shared, nullptr);
  EXPECT_EQ(shared->content, CellContent(TextContent{StyledText("shared 12")}));
  EXPECT_EQ(shared->format, bold);
  // The same contents once more, now from made cells; making them must neither add nor drop one,
  // so the count stays as it was.
  for (std::size_t i = 0; i < contents.size(); ++i)
    EXPECT_EQ(sheet.findCell(static_cast<int>(i / 3), static_cast<int>(i % 3) * 2)->content, contents[i]) << i;
  EXPECT_EQ(sheet.cellCount(), contents.size() + 1);
}

TEST_F(CompactCellsTest, ACellOutOfOrderOrPastTheSheetLimitsIsLeftToTheCaller) {
  ASSERT_TRUE(sheet.storeInOrder(3, 5, IntegerContent{1}, nullptr));
  // Each of the next three breaks the order after (3, 5) in its own way: the same place, an
  // earlier column, and an earlier row even though its column is later.
  EXPECT_FALSE(sheet.storeInOrder(3, 5, IntegerContent{2}, nullptr));  // the same cell again
  EXPECT_FALSE(sheet.storeInOrder(3, 4, IntegerContent{2}, nullptr));
  EXPECT_FALSE(sheet.storeInOrder(2, 9, IntegerContent{2}, nullptr));
  // This cell and the next do come after (3, 5), so the limits alone refuse them: 16384 is 1 <<
  // 14, one past the last column, and 1 << 20 is one past the last row.
  EXPECT_FALSE(sheet.storeInOrder(4, 16384, IntegerContent{2}, nullptr));
  EXPECT_FALSE(sheet.storeInOrder(1 << 20, 0, IntegerContent{2}, nullptr));
  EXPECT_EQ(sheet.cellCount(), 1u);

  // Once the cells are made, later ones go through cellAt as well.
  sheet.cellAt(2, 9).content = IntegerContent{3};
  // Row 9 would be in order and within the limits, but the cells are made by now. The refusal
  // leaves nothing behind: only rows 2 and 3 exist.
  EXPECT_FALSE(sheet.storeInOrder(9, 0, IntegerContent{4}, nullptr));
  EXPECT_EQ(sheet.findCell(3, 5)->content, CellContent(IntegerContent{1}));
  EXPECT_EQ(sheet.rows().size(), 2u);
}

// Every cell of the sheet as one line: row, column, content and format.
std::vector<std::string> cellLines(const Worksheet& sheet) {
  // Formats are written by what they say, not by their address, since two sheets may hold separate
  // copies. Values are written for integers alone; other kinds show just their variant index, so a
  // test that cares about a text checks it separately.
  std::vector<std::string> lines;
  sheet.visitCells([&](const SheetCell& cell) {
    std::string content = "none";
    if (cell.content) content = std::to_string(cell.content->index());
    if (cell.content && std::holds_alternative<IntegerContent>(*cell.content))
      content += ":" + std::to_string(std::get<IntegerContent>(*cell.content).value);
    std::string format = cell.format ? (cell.format->bold ? "bold" : "other") : "none";
    lines.push_back(std::to_string(cell.row) + "," + std::to_string(cell.column) + " " + content + " " + format);
  });
  return lines;
}

TEST_F(CompactCellsTest, StoredCellsAreReplacedAndClearedInPlaceAsMadeCellsAre) {
  auto bold = std::make_shared<const CellFormat>(CellFormat{.bold = true});
  std::shared_ptr<const CellFormat> shared = workbook.sharedDefaultFormat(NumFormat::general());
  Worksheet made(workbook, "Made");
  // Enough cells for several of the store's blocks.
  for (Worksheet* target : {&sheet, &made}) {
    // 1000 rows of five cells, 5000 in all. Columns step by two, so no number has a neighbour to
    // form a run with, and column 4 goes without a format.
    for (int row = 0; row < 1000; ++row)
      for (int column = 0; column < 10; column += 2)
        ASSERT_TRUE(
            target->storeInOrder(row, column, IntegerContent{row * 10 + column}, column == 4 ? nullptr : shared));
  }
  // From here on the two sheets differ in how they keep their cells: made holds SheetCells, sheet
  // still the compact ones.
  made.rows();

  std::vector<std::shared_ptr<const CellFormat>> formats;
  for (Worksheet* target : {&sheet, &made}) {
    SCOPED_TRACE(target->name());
    // For made either answer passes, as its cell is set through cellAt below.
    EXPECT_TRUE(target->replaceStored(501, 4, TextContent{StyledText("x")}, bold) || target == &made);
    // Column 5 was never stored, so there is no cell to replace in either sheet.
    EXPECT_FALSE(target->replaceStored(500, 5, IntegerContent{1}, bold));
    if (target == &made) {
      target->cellAt(501, 4).content = TextContent{StyledText("x")};
      target->cellAt(501, 4).format = bold;
    }
    // A shared format is replaced by the cell's own copy, once.
    std::shared_ptr<const CellFormat> own = target->cellFormatAt(10, 2);
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, shared);
    EXPECT_FALSE(own->fromStylesPart);
    EXPECT_EQ(target->cellFormatAt(10, 2), own);
    // Asking for a format creates none: (10, 4) is a cell without a format and (10, 5) is no cell
    // at all.
    EXPECT_EQ(target->cellFormatAt(10, 4), nullptr);
    EXPECT_EQ(target->cellFormatAt(10, 5), nullptr);
    formats.push_back(own);

    // The order of the conditions matters. Column 4 loses its 500 even rows, as none of them has a
    // format; the bold cell in row 501 is odd and stays. Column 2 is tested before row 999, so
    // (999, 2) is emptied but kept, while the other four cells of that row go. That one cell keeps
    // rowCount at 1000, and emptied cells still count: 5000 - 500 - 4 = 4496.
    target->clearCellsWhere([](int row, int column, bool hasFormat) {
      if (column == 4 && row % 2 == 0) return hasFormat ? CellClearing::EmptyContent : CellClearing::Remove;
      if (column == 2 && row >= 900) return CellClearing::EmptyContent;
      if (row == 999) return CellClearing::Remove;
      return CellClearing::Keep;
    });
    EXPECT_EQ(target->rowCount(), 1000);
    EXPECT_EQ(target->cellCount(), 5000u - 500u - 4u);
  }
  // Compared by visiting first, while sheet is still compact; the findCell calls after it work on
  // made cells.
  EXPECT_EQ(cellLines(sheet), cellLines(made));
  EXPECT_EQ(*sheet.findCell(10, 2), *made.findCell(10, 2));
  EXPECT_EQ(sheet.findCell(501, 4)->content, CellContent(TextContent{StyledText("x")}));
  EXPECT_FALSE(sheet.findCell(950, 2)->content);
  EXPECT_EQ(sheet.findCell(998, 8)->content, CellContent(IntegerContent{9988}));
}

// A number's kind and its 8 bytes, so that -0 and NaN compare exactly.
std::pair<std::size_t, std::uint64_t> exactly(const std::optional<CellContent>& content) {
  // Takes numbers or no content; std::get throws std::bad_variant_access for another kind.
  if (!content) return {0, 0};
  if (auto* decimal = std::get_if<DecimalContent>(&*content))
    return {content->index(), std::bit_cast<std::uint64_t>(decimal->value)};
  return {content->index(), std::bit_cast<std::uint64_t>(std::get<IntegerContent>(*content).value)};
}

// Neighbouring numbers of one format share a run of words: those a short
// decimal gives back and those kept whole read back bit for bit, of their
// kind and with their format, whether visited or made into cells.
TEST_F(CompactCellsTest, NumbersInARunReadBackBitForBitOfTheirKind) {
  constexpr double kSubnormal = std::numeric_limits<double>::denorm_min();
  // 0.1 + 0.2 is 0.30000000000000004, so a word that gave back 0.3 would fail the bit comparison.
  // The integers around 67108864, which is 2^26, and the two zeros, one a decimal and one an
  // integer, check that both value and kind survive.
  const std::vector<CellContent> numbers = {DecimalContent{0.0},
                                            DecimalContent{-0.0},
                                            DecimalContent{370.37},
                                            DecimalContent{-1110.37},
                                            DecimalContent{0.1 + 0.2},
                                            DecimalContent{4.4399999999999995},
                                            DecimalContent{1.2345678},
                                            DecimalContent{0.12345678},
                                            DecimalContent{67108862.0},
                                            DecimalContent{67108863.5},
                                            DecimalContent{1e22},
                                            DecimalContent{-1.5e-300},
                                            DecimalContent{kSubnormal},
                                            DecimalContent{-kSubnormal},
                                            DecimalContent{std::numeric_limits<double>::max()},
                                            DecimalContent{1e-7},
                                            DecimalContent{123456.789e-5},
                                            DecimalContent{std::numeric_limits<double>::quiet_NaN()},
                                            DecimalContent{-std::numeric_limits<double>::infinity()},
                                            IntegerContent{0},
                                            IntegerContent{67108863},
                                            IntegerContent{-67108863},
                                            IntegerContent{67108864},
                                            IntegerContent{-67108864},
                                            IntegerContent{std::numeric_limits<std::int64_t>::min()},
                                            IntegerContent{std::numeric_limits<std::int64_t>::max()}};
  auto bold = std::make_shared<const CellFormat>(CellFormat{.bold = true});
  // The same 26 numbers twice, a bold row and one without a format. A run never goes on into the
  // next row, so each row starts anew.
  for (int row : {2, 3}) {
    for (std::size_t i = 0; i < numbers.size(); ++i)
      ASSERT_TRUE(sheet.storeInOrder(row, static_cast<int>(i), numbers[i], row == 2 ? bold : nullptr));
  }
  // Fourteen empty columns after the last number and in another format, so it cannot join the run.
  // Cells are counted by number, not by run: 2 * 26 + 1 = 53.
  ASSERT_TRUE(sheet.storeInOrder(3, 40, IntegerContent{7}, bold));
  EXPECT_EQ(sheet.cellCount(), 2 * numbers.size() + 1);
  EXPECT_EQ(sheet.columnCount(), 41);

  std::size_t visited = 0;
  sheet.visitCells([&](const SheetCell& cell) {
    // Counts before the return below, so that the cell in column 40 is part of the total.
    std::size_t i = visited++ % numbers.size();
    if (cell.column == 40) return;
    EXPECT_EQ(exactly(cell.content), exactly(numbers[i])) << cell.row << "," << cell.column;
    EXPECT_EQ(cell.column, static_cast<int>(i));
    EXPECT_EQ(cell.format, cell.row == 2 ? bold : nullptr);
  });
  EXPECT_EQ(visited, 2 * numbers.size() + 1);
  for (std::size_t i = 0; i < numbers.size(); ++i)
    EXPECT_EQ(exactly(sheet.findCell(3, static_cast<int>(i))->content), exactly(numbers[i])) << i;
  EXPECT_EQ(sheet.findCell(3, 40)->content, CellContent(IntegerContent{7}));
}

std::vector<SheetCell> visitedCells(const Worksheet& sheet) {
  std::vector<SheetCell> cells;
  // Copies each cell, as the compact store refills one SheetCell from call to call; a kept
  // reference would show a later cell.
  sheet.visitCells([&](const SheetCell& cell) { cells.push_back(cell); });
  return cells;
}

// Replacing, formatting and clearing cells inside runs, and appending after
// a run cut short, leave the cells that made cells would be.
TEST_F(CompactCellsTest, NumbersInRunsAreReplacedAndClearedAsMadeCellsAre) {
  auto bold = std::make_shared<const CellFormat>(CellFormat{.bold = true});
  std::shared_ptr<const CellFormat> shared = workbook.sharedDefaultFormat(NumFormat::general());
  Worksheet made(workbook, "Made");
  for (Worksheet* target : {&sheet, &made}) {
    for (int row = 0; row < 300; ++row) {
      // Column 7 has no format, which splits each row into a run of columns 0 to 6, a single
      // number, and a run of columns 8 and 9.
      for (int column = 0; column < 10; ++column) {
        CellContent number = row % 3 ? CellContent(DecimalContent{row + column / 8.0 + 0.01})
                                     : CellContent(IntegerContent{row * 10 + column});
        ASSERT_TRUE(target->storeInOrder(row, column, number, column == 7 ? nullptr : shared));
      }
    }
  }
  made.rows();

  for (Worksheet* target : {&sheet, &made}) {
    SCOPED_TRACE(target->name());
    bool compact = target == &sheet;
    // The three replaced cells lie in the middle, at the start and at the end of a run, so each
    // leaves different pieces around it. The answer is false for made, which keeps no compact
    // cells, and its cells are set through cellAt instead.
    EXPECT_EQ(target->replaceStored(5, 4, TextContent{StyledText("x")}, bold), compact);
    EXPECT_EQ(target->replaceStored(6, 0, DecimalContent{2.5}, shared), compact);
    EXPECT_EQ(target->replaceStored(6, 9, IntegerContent{1}, nullptr), compact);
    if (!compact) {
      target->cellAt(5, 4) = SheetCell{bold, TextContent{StyledText("x")}, 5, 4};
      target->cellAt(6, 0) = SheetCell{shared, DecimalContent{2.5}, 6, 0};
      target->cellAt(6, 9) = SheetCell{nullptr, IntegerContent{1}, 6, 9};
    }
    // A format of its own also takes the number out of the middle of its run.
    std::shared_ptr<const CellFormat> own = target->cellFormatAt(7, 3);
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, shared);
    EXPECT_EQ(target->cellFormatAt(7, 3), own);

    // Removing column 2 cuts the first run of the 150 even rows in two. Emptying column 5 only
    // overwrites a word and leaves its run whole. Removing (299, 9) shortens the very last run, so
    // that column 9 can be stored again afterwards.
    target->clearCellsWhere([](int row, int column, bool hasFormat) {
      if (column == 2 && row % 2 == 0) return CellClearing::Remove;
      if (column == 5 && hasFormat) return CellClearing::EmptyContent;
      if (row == 299 && column == 9) return CellClearing::Remove;
      return CellClearing::Keep;
    });
    EXPECT_EQ(target->cellCount(), 3000u - 150u - 1u);
    EXPECT_EQ(target->columnCount(), 10);
  }
  // The run that held column 9 of the last row ends before its words do.
  ASSERT_TRUE(sheet.storeInOrder(299, 9, IntegerContent{-4}, shared));
  made.cellAt(299, 9) = SheetCell{shared, IntegerContent{-4}, 299, 9};

  std::vector<SheetCell> compact = visitedCells(sheet), expected = visitedCells(made);
  // Stops here on a difference, as the loop indexes both lists by the size of one.
  ASSERT_EQ(compact.size(), expected.size());
  for (std::size_t i = 0; i < compact.size(); ++i)
    EXPECT_TRUE(compact[i] == expected[i]) << compact[i].row << "," << compact[i].column;
  // The removed number, 299 + 9 / 8.0 + 0.01 = 300.135, still has its word right behind that of
  // column 8. Had -4 lengthened that run, its word would lie past the old one, and column 9 would
  // read 300.135 again; joinOpenRun therefore asks that the run end where the words do.
  EXPECT_EQ(sheet.findCell(299, 9)->content, CellContent(IntegerContent{-4}));
}

TEST_F(CompactCellsTest, ACopiedSheetKeepsTheCompactCellsAndTheCountsAreRecomputed) {
  ASSERT_TRUE(sheet.storeInOrder(0, 1, DecimalContent{2.5}, nullptr));
  ASSERT_TRUE(sheet.storeInOrder(6, 0, BooleanContent{false}, nullptr));
  Worksheet& copy = workbook.copySheet(sheet, "Copy");
  // Row 6 is the last cell's, but the highest column comes from the earlier cell (0, 1), so the
  // column count cannot be taken from the last cell alone.
  EXPECT_EQ(copy.rowCount(), 7);
  EXPECT_EQ(copy.columnCount(), 2);
  EXPECT_EQ(copy.findCell(6, 0)->content, CellContent(BooleanContent{false}));
  EXPECT_EQ(*copy.findCell(0, 1), *sheet.findCell(0, 1));
  // The copy must own its cells: clearing the source leaves them in place.
  sheet.clearCells();
  EXPECT_FALSE(sheet.hasCells());
  EXPECT_TRUE(copy.hasCells());
}

}  // namespace
}  // namespace qv::spreadsheet
