/*
 * Decodes three workbook files from testdata and checks the resulting model, from cell contents to
 * charts and pivot tables. Each test loads bytes with fileBytes, passes them to decodeWorkbook and
 * takes sheets from sheetsByName; tests that check cells lay them out with sheetRows and read them
 * through contentOf. The workbook must stay alive until the test ends, since sheets and cells are
 * looked at through references and pointers. Row and column numbers count from zero, while links,
 * comments and validations are keyed by references such as A8.
 */
#include "spreadsheet/model/workbook.h"
#include "spreadsheet/xlsx/decode_workbook.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace qv::spreadsheet {
namespace {

std::string fileBytes(const std::string& name) {
  // QV_SOURCE_DIR has to be a string literal, since it is joined to the next literal at compile
  // time. Binary mode keeps the zip bytes unchanged on platforms that translate line ends.
  std::ifstream in(std::string(QV_SOURCE_DIR "/spreadsheet/xlsx/testdata") + "/" + name, std::ios::binary);
  std::ostringstream bytes;
  // If the file can't be opened, nothing is copied and the result is an empty string, so a missing
  // file shows up only later, in decoding.
  bytes << in.rdbuf();
  return bytes.str();
}

// Throws instead of handing out a null: at() rejects a position outside the grid, and a missing
// cell or one without content gives a runtime_error, which fails the test. The reference points
// into the cell and is valid only as long as the cell is.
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
  // ASSERT rather than EXPECT, so that a wrong count ends the test before the indexing below goes
  // out of range.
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
  // The formula text has no leading equals sign, and nullopt means that no calculated result came
  // with it.
  EXPECT_EQ(contentOf(rows, 3, 4), CellContent(FormulaContent{"B2+B3", std::nullopt}));
  EXPECT_EQ(contentOf(rows, 5, 0), CellContent(TextContent{StyledText("Merged")}));
  // A position without a cell is a null pointer in the grid, which is why contentOf checks for it.
  EXPECT_EQ(rows[4][0], nullptr);

  const CellFormat& header = *rows[0][0]->format;
  EXPECT_TRUE(header.bold);
  EXPECT_EQ(header.fontSize, 14);
  EXPECT_EQ(header.fontColor.hex(), "FFFF0000");
  EXPECT_EQ(rows[0][1]->format->fillColor.hex(), "FFFFFF00");
  EXPECT_EQ(rows[0][2]->format->horizontalAlign, HorizontalAlign::Center);

  // First row, first column, last row, last column, both ends included: {5, 0, 6, 2} is A6:C7, and
  // its text sits in the top left cell, checked above at row 5, column 0.
  EXPECT_EQ(sheets[0]->mergedRanges, (std::vector<MergedRange>{{5, 0, 6, 2}}));
  EXPECT_EQ(sheets[0]->hyperlinks.at("A8").url, "https://example.org/team");
  EXPECT_EQ(sheets[0]->columnWidths.at(0), 24);
  EXPECT_TRUE(sheets[1]->rightToLeft);
  EXPECT_EQ(sheets[1]->findCell(0, 0)->content, CellContent(TextContent{StyledText("Second sheet")}));
  EXPECT_FALSE(sheets[2]->hasCells());
  // A theme's colour scheme has twelve slots: two dark, two light, six accents and two for links.
  EXPECT_EQ(workbook->themeColors.size(), 12u);
}

// A spreadsheet library's settings and extras: tables, comments,
// validations, panes, filters, protection, page setup and a chart.
TEST(RealFileTest, OpenpyxlSettingsAndExtrasRead) {
  auto workbook = decodeWorkbook(fileBytes("openpyxl_extras.xlsx"));
  // The reference is used long after this statement, so it relies on the workbook, not on the
  // returned list, to keep the sheet alive.
  const Worksheet& sheet = *sheetsByName(*workbook).front();
  ASSERT_EQ(sheet.tables.size(), 1u);
  EXPECT_EQ(sheet.tables[0].toString(), "ExcelTable(Standings, A1:C4)");
  EXPECT_EQ(sheet.tables[0].totals[0].label, "Total");
  EXPECT_EQ(sheet.tables[0].totals[1].function, TableTotalFunction::sum);
  EXPECT_EQ(sheet.comments.at("A2"), (Comment{"Champions last year", "Coach Lee"}));
  EXPECT_FALSE(sheet.dataValidations.at("B2:C4").showDropDown);
  EXPECT_EQ(sheet.dataValidations.at("B2:C4").formula2, "99");
  ASSERT_TRUE(sheet.sheetView && sheet.sheetView->pane);
  EXPECT_EQ(sheet.sheetView->pane->kind, SheetPaneKind::frozen);
  // In a frozen pane the split counts rows, so 1 keeps the top row in place.
  EXPECT_EQ(sheet.sheetView->pane->ySplit, 1);
  EXPECT_EQ(sheet.conditionalFormats.size(), 2u);
  ASSERT_TRUE(sheet.protection);
  EXPECT_TRUE(sheet.protection->isProtected);
  EXPECT_TRUE(sheet.protection->allowed.contains(SheetProtectionOption::formatCells));
  EXPECT_TRUE(sheet.protection->allowed.contains(SheetProtectionOption::editObjects));
  EXPECT_EQ(sheet.tabColor, SheetColor("FF1072BA"));
  ASSERT_TRUE(sheet.pageSetup);
  EXPECT_EQ(sheet.pageSetup->orientation, PageOrientation::landscape);
  ASSERT_EQ(sheet.charts.size(), 1u);
  const Chart& chart = sheet.charts[0];
  EXPECT_EQ(chart.toString(), "Chart(bar, 1 series)");
  EXPECT_EQ(chart.title, "Wins");
  // The range stays as reference text, with its quotes and dollar signs, and is not resolved to
  // cells.
  EXPECT_EQ(chart.categories, "'Standings'!$A$2:$A$4");
  EXPECT_EQ(chart.fromCell, (CellIndex{1, 4}));
  EXPECT_EQ(chart.width, 566);
}

// Parts written by hand the way other producers write them: prefixed
// namespaces, unnumbered rows, a shared strings part in another letter case,
// a folder entry, escapes; a picture, an of-pie chart, comments, sparklines
// and a pivot table whose cache only the workbook names.
TEST(RealFileTest, HandmadeExtrasOfOtherProducersRead) {
  auto workbook = decodeWorkbook(fileBytes("handmade_extras.xlsx"));
  const Worksheet& sheet = *sheetsByName(*workbook).front();
  auto rows = sheetRows(sheet);
  ASSERT_EQ(rows.size(), 2u);
  // XML parsing turns a literal CR LF into a single LF, so the carriage return can only survive by
  // way of an escape.
  EXPECT_EQ(contentOf(rows, 0, 0), CellContent(TextContent{StyledText("Home\r\nteam")}));
  EXPECT_EQ(contentOf(rows, 1, 1), CellContent(TextContent{StyledText("two!")}));
  EXPECT_EQ(sheet.tabColor, SheetColor("FF00B050"));
  EXPECT_EQ(sheet.sheetView->zoomScale, 90);
  EXPECT_EQ(sheet.autoFilter->columns, (std::vector<FilterColumn>{FilterColumn::top10(0, 5.5, false, true)}));
  EXPECT_EQ(sheet.pageSetup->margins->header, 0.4);
  ASSERT_EQ(sheet.sparklineGroups.size(), 1u);
  EXPECT_EQ(sheet.sparklineGroups[0].kind, SparklineKind::column);

  ASSERT_EQ(sheet.images.size(), 1u);
  EXPECT_EQ(sheet.images[0].kind, "png");
  EXPECT_EQ(sheet.images[0].anchorCell, (CellIndex{1, 3}));
  EXPECT_EQ(sheet.images[0].width, 100);
  EXPECT_EQ(sheet.images[0].height, 50);
  ASSERT_EQ(sheet.charts.size(), 1u);
  EXPECT_EQ(sheet.charts[0].type, ChartType::ofPie);
  EXPECT_EQ(sheet.charts[0].ofPieSplit, (OfPieSplit{OfPieSplitKind::byPosition, 2, true}));
  EXPECT_EQ(sheet.charts[0].toCell, (CellIndex{12, 9}));
  EXPECT_EQ(sheet.comments.at("A1"), (Comment{"Home side", "Bo"}));
  // A comment without an author gives nullopt, not an empty name.
  EXPECT_EQ(sheet.comments.at("B2").author, std::nullopt);
  ASSERT_EQ(sheet.pivotTables.size(), 1u);
  // The source sheet is recorded in the cache definition, so this holds only if that part was
  // found and read.
  EXPECT_EQ(sheet.pivotTables[0].cacheSource.sheet, "Games");
  EXPECT_EQ(sheet.pivotTables[0].dataFields[0].function, PivotFunction::average);
}

}  // namespace
}  // namespace qv::spreadsheet
