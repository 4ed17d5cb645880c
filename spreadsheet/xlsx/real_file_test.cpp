#include "spreadsheet/model/workbook.h"
#include "spreadsheet/xlsx/decode_workbook.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace qv::spreadsheet {
namespace {

std::string fileBytes(const std::string& name) {
  std::ifstream in(std::string(QV_TESTDATA_DIR) + "/" + name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

const CellContent& contentOf(const std::vector<std::vector<const SheetCell*>>& rows, std::size_t row,
                             std::size_t column) {
  const SheetCell* cell = rows.at(row).at(column);
  if (!cell || !cell->content) throw std::runtime_error("empty cell");
  return *cell->content;
}

// A file as a spreadsheet library writes it: inline strings and no shared
// strings part, dates through styles, a merge, a link, three sheets.
TEST(RealFileTest, OpenpyxlWorkbookReadsEndToEnd) {
  auto workbook = decodeWorkbook(fileBytes("openpyxl_roster.xlsx"));
  SheetList sheets = sheetsByName(*workbook);
  ASSERT_EQ(sheets.size(), 3u);
  EXPECT_EQ(sheets[0]->name(), "Roster");
  EXPECT_EQ(sheets[1]->name(), "Notes");
  EXPECT_EQ(sheets[2]->name(), "Hidden");

  auto rows = sheetRows(*sheets[0]);
  ASSERT_EQ(rows.size(), 8u);
  ASSERT_EQ(rows[0].size(), 6u);
  EXPECT_EQ(contentOf(rows, 0, 0), CellContent(TextContent{StyledText("Name")}));
  EXPECT_EQ(contentOf(rows, 1, 1), CellContent(IntegerContent{7}));
  EXPECT_EQ(contentOf(rows, 1, 2), CellContent(DateContent{2012, 5, 17}));
  EXPECT_EQ(contentOf(rows, 1, 3), CellContent(BooleanContent{true}));
  EXPECT_EQ(contentOf(rows, 1, 4), CellContent(DecimalContent{0.25}));
  EXPECT_EQ(contentOf(rows, 1, 5), CellContent(TimeContent{18, 0, 0, 0, 0}));
  EXPECT_EQ(contentOf(rows, 2, 2), CellContent(DateTimeContent{2011, 9, 1, 14, 30, 0, 0, 0}));
  EXPECT_EQ(contentOf(rows, 3, 4), CellContent(FormulaContent{"B2+B3", std::nullopt}));
  EXPECT_EQ(contentOf(rows, 5, 0), CellContent(TextContent{StyledText("Merged")}));
  EXPECT_EQ(rows[4][0], nullptr);

  const CellFormat& header = *rows[0][0]->format;
  EXPECT_TRUE(header.bold);
  EXPECT_EQ(header.fontSize, 14);
  EXPECT_EQ(header.fontColor.hex(), "FFFF0000");
  EXPECT_EQ(rows[0][1]->format->fillColor.hex(), "FFFFFF00");
  EXPECT_EQ(rows[0][2]->format->horizontalAlign, HorizontalAlign::Center);

  EXPECT_EQ(sheets[0]->mergedRanges, (std::vector<MergedRange>{{5, 0, 6, 2}}));
  EXPECT_EQ(sheets[0]->hyperlinks.at("A8").url, "https://example.org/team");
  EXPECT_EQ(sheets[0]->columnWidths.at(0), 24);
  EXPECT_TRUE(sheets[1]->rightToLeft);
  EXPECT_EQ(sheets[1]->findCell(0, 0)->content, CellContent(TextContent{StyledText("Second sheet")}));
  EXPECT_FALSE(sheets[2]->hasCells());
  EXPECT_EQ(workbook->themeColors.size(), 12u);
}

}  // namespace
}  // namespace qv::spreadsheet
