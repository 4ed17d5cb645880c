/*
 * Stores the same cells in two worksheets, one through the in-order store calls and one through
 * cellAt, and requires both to read back alike. Each cell becomes a line of text naming its
 * position, format object and content, so that a mismatch shows in the failure message. The
 * compact sheet is read twice, by visitCells and then through rows(), and both lists must equal
 * the one visited from the other sheet.
 */
#include "spreadsheet/model/workbook.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <limits>
#include <string>
#include <vector>

namespace qv::spreadsheet {
namespace {

// Even positions give plain text and odd ones give rich text of two runs, so a case can choose the
// kind of shared text by its position.
class NumberedTexts : public SharedTextSource {
 public:
  StyledText textAt(std::uint32_t position) const override {
    if (position % 2 == 0) return StyledText("shared " + std::to_string(position));
    StyledText rich;
    rich.runs = std::vector<StyledText>{StyledText("rich"), StyledText(std::to_string(position))};
    return rich;
  }
};

// A cell stored in order: a shared string's position, or a content.
struct Store {
  int row = 0;
  int column = 0;
  // None stores a cell without content, which still counts as a cell and keeps its format.
  std::optional<CellContent> content;
  int format = 0;  // an index into the test's formats; 0 is none
  // When set, it decides how the cell is stored and content is ignored.
  std::optional<std::uint32_t> shared = std::nullopt;
};

// Row, column, format object and content, a decimal by its bits.
std::string lineOf(const SheetCell& cell, const std::vector<std::shared_ptr<const CellFormat>>& formats) {
  std::string line = std::to_string(cell.row) + "," + std::to_string(cell.column) + " format ";
  // Formats are compared by pointer, so an equal copy of a format would show as \"?\" and fail. A
  // cell without a format matches the null at index 0.
  auto format = std::find(formats.begin(), formats.end(), cell.format);
  line += format == formats.end() ? "?" : std::to_string(format - formats.begin());
  if (!cell.content) return line + " empty";
  line += " kind " + std::to_string(cell.content->index());
  // Bits tell -0.0 from 0.0 and let a NaN equal itself, neither of which comparing the doubles
  // would do.
  if (auto* decimal = std::get_if<DecimalContent>(&*cell.content))
    return line + " bits " + std::to_string(std::bit_cast<std::uint64_t>(decimal->value));
  if (auto* integer = std::get_if<IntegerContent>(&*cell.content)) return line + " " + toString(*integer);
  if (auto* text = std::get_if<TextContent>(&*cell.content))
    return line + " " + text->value.toString() + (text->value.runs ? " rich" : "");
  // Booleans, formulas and the remaining kinds are compared by hash, together with the kind index
  // already in the line.
  return line + " hash " + std::to_string(hashOf(*cell.content));
}

// The compact store's paths for numbers joining runs and for refilling one
// cell on the visit give what cells made one by one give.
TEST(CompactCellPathsTest, StoredCellsVisitAndMakeAsCellsMadeOneByOne) {
  const std::vector<std::shared_ptr<const CellFormat>> formats = {
      nullptr, std::make_shared<const CellFormat>(CellFormat{.bold = true}),
      std::make_shared<const CellFormat>(CellFormat{.italic = true})};
  // Values at the edges of their types, and a decimal with a long fraction, must come back bit for
  // bit whichever way a run keeps them.
  const CellContent wide = IntegerContent{std::numeric_limits<std::int64_t>::min()};
  const CellContent oddDecimal = DecimalContent{372.21999999999997};
  const CellContent nan = DecimalContent{std::numeric_limits<double>::quiet_NaN()};
  struct Case {
    const char* name;
    std::vector<Store> stores;
  };
  // Each case aims at a condition for joining a run. In the format case the first two numbers
  // join, the third has another format and stands alone, the next two join and the last stands
  // alone. In the gaps case the cell at (1, 5) follows (0, 4): its column is the next one, but its
  // row is not, so it must start afresh.
  const std::vector<Case> cases = {
      {"a run of integers and decimals, some kept whole",
       {{0, 0, IntegerContent{1}},
        {0, 1, DecimalContent{0.5}},
        {0, 2, wide},
        {0, 3, DecimalContent{-0.0}},
        {0, 4, oddDecimal},
        {0, 5, nan},
        {0, 6, IntegerContent{-67108863}},
        {0, 7, DecimalContent{1e-7}}}},
      {"the format changes within a row",
       {{0, 0, IntegerContent{1}, 1},
        {0, 1, IntegerContent{2}, 1},
        {0, 2, IntegerContent{3}, 0},
        {0, 3, IntegerContent{4}, 1},
        {0, 4, IntegerContent{5}, 1},
        {0, 5, IntegerContent{6}, 2}}},
      {"gaps in a row and a row that goes on at the next column",
       {{0, 0, IntegerContent{1}},
        {0, 1, IntegerContent{2}},
        {0, 3, IntegerContent{3}},
        {0, 4, IntegerContent{4}},
        {1, 5, IntegerContent{5}},
        {1, 6, IntegerContent{6}},
        {3, 0, DecimalContent{2.25}}}},
      {"numbers after cells of other kinds",
       {{0, 0, TextContent{StyledText("a")}},
        {0, 1, IntegerContent{1}},
        {0, 2, IntegerContent{2}},
        {0, 3, std::nullopt},
        {0, 4, DecimalContent{3.5}},
        {0, 5, {}, 0, 4},
        {0, 6, DecimalContent{4.5}},
        {0, 7, DecimalContent{5.5}}}},
      {"kinds and formats alternating from cell to cell",
       {{0, 0, {}, 1, 3},
        {0, 1, IntegerContent{7}, 0},
        {0, 2, {}, 0, 6},
        {0, 3, TextContent{StyledText("a text longer than the small-string buffer")}, 2},
        {0, 4, std::nullopt, 1},
        {0, 5, DecimalContent{-1.25}, 2},
        {0, 6, BooleanContent{true}, 0},
        {0, 7, IntegerContent{8}, 0},
        {0, 8, IntegerContent{9}, 0},
        {0, 9, {}, 1, 5},
        {1, 0, FormulaContent{"A1", "7"}, 1},
        {1, 1, DecimalContent{0.75}, 1},
        {1, 2, DecimalContent{0.5}, 1}}},
      {"the sheet's last columns", {{2, 16382, IntegerContent{1}}, {2, 16383, IntegerContent{2}}}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    NumberedTexts texts;
    Workbook workbook;
    // The workbook is given the address of texts, which is declared first and therefore outlives
    // the workbook and both sheets.
    workbook.sharedTexts = &texts;
    Worksheet compact(workbook, "Compact"), made(workbook, "Made");
    for (const Store& store : test.stores) {
      const std::shared_ptr<const CellFormat>& format = formats[static_cast<std::size_t>(store.format)];
      if (store.shared) {
        // The compact sheet gets just the position, while the other gets the finished text, so
        // equal lines show that the position was resolved to the right text.
        ASSERT_TRUE(compact.storeSharedTextInOrder(store.row, store.column, *store.shared, format));
        made.cellAt(store.row, store.column) =
            SheetCell{format, TextContent{texts.textAt(*store.shared)}, store.row, store.column};
        continue;
      }
      // A refused store ends the test here, since the two sheets would no longer hold the same
      // cells.
      ASSERT_TRUE(compact.storeInOrder(store.row, store.column, store.content, format));
      made.cellAt(store.row, store.column) = SheetCell{format, store.content, store.row, store.column};
    }
    // The counts must agree too, because a run stands for several cells and has to be counted by
    // its members.
    EXPECT_EQ(compact.cellCount(), made.cellCount());
    EXPECT_EQ(compact.rowCount(), made.rowCount());
    EXPECT_EQ(compact.columnCount(), made.columnCount());

    std::vector<std::string> expected, visited, madeFromCompact;
    made.visitCells([&](const SheetCell& cell) { expected.push_back(lineOf(cell, formats)); });
    compact.visitCells([&](const SheetCell& cell) { visited.push_back(lineOf(cell, formats)); });
    EXPECT_EQ(visited, expected);
    // Reading through rows() must give the same cells as the visit did, in the same order.
    for (const SheetRow& row : compact.rows())
      for (const SheetCell& cell : row.cells) madeFromCompact.push_back(lineOf(cell, formats));
    EXPECT_EQ(madeFromCompact, expected);
  }
}

}  // namespace
}  // namespace qv::spreadsheet
