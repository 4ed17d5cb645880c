/*
 * Checks how merged ranges are read from a sheet part, how the cells they cover are emptied, and
 * how later writes into them are redirected, with one test for hyperlinks at the end. Some tests
 * build a package in memory and decode it whole, others fill a bare Worksheet by hand. The two
 * lookup structures, MergedRangeIndex and ClearedAreas, are compared cell by cell with a plain
 * scan of the same list. Rows and columns are zero-based in the code, while the references in the
 * XML count rows from 1.
 */
#include "spreadsheet/xlsx/merged_cells.h"
#include "spreadsheet/formula/number_format_error.h"
#include "spreadsheet/model/workbook.h"
#include "spreadsheet/xlsx/cell_references.h"
#include "spreadsheet/xlsx/cell_store.h"
#include "spreadsheet/xlsx/cleared_areas.h"
#include "spreadsheet/xlsx/decode_workbook.h"
#include "spreadsheet/xlsx/merged_range_index.h"
#include "spreadsheet/xlsx/test_package.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace qv::spreadsheet {
namespace {

using testing::TestPackage;
using testing::worksheetXml;

// No cell here names a style, yet the first test finds a format on the covered ones, which is why
// they stay stored after a merge.
const char* kFourCells =
    "<row r=\"1\"><c r=\"A1\"><v>1</v></c><c r=\"B1\"><v>2</v></c></row>"
    "<row r=\"2\"><c r=\"A2\"><v>3</v></c><c r=\"B2\"><v>4</v></c></row>";

// The workbook is returned beside the sheet so that it stays alive while a test looks at the
// sheet. Relationships are added only when given, and a fault in decoding passes through to the
// caller.
std::pair<std::unique_ptr<Workbook>, std::shared_ptr<Worksheet>> readSheetPart(const std::string& part,
                                                                               const std::string& rels = "") {
  TestPackage package;
  package.sheet("S", part);
  if (!rels.empty()) package.part("xl/worksheets/_rels/sheet1.xml.rels", rels);
  auto workbook = decodeWorkbook(package.build());
  auto sheet = sheetsByName(*workbook).front();
  return {std::move(workbook), sheet};
}

// Of four elements two become ranges: the repeated A1:B2 and the single cell C3 add nothing, while
// B2:A1 is kept with its corners as written.
TEST(MergedCellsTest, MergeKeepsTheTopLeftValue) {
  auto [workbook, sheet] = readSheetPart(
      worksheetXml(kFourCells, "",
                   "<mergeCells><mergeCell ref=\"A1:B2\"/><mergeCell ref=\"A1:B2\"/><mergeCell ref=\"C3\"/>"
                   "<mergeCell ref=\"B2:A1\"/></mergeCells>"));
  EXPECT_EQ(sheet->findCell(0, 0)->content, CellContent(IntegerContent{1}));
  // These are B1, A2 and B2. Each had content and a format, so it loses the first, keeps the
  // second and is still found.
  for (auto [row, column] : {std::pair{0, 1}, {1, 0}, {1, 1}}) {
    const SheetCell* cell = sheet->findCell(row, column);
    ASSERT_NE(cell, nullptr);
    EXPECT_FALSE(cell->content);
    EXPECT_TRUE(cell->format);
  }
  EXPECT_EQ(sheet->mergedRanges, (std::vector<MergedRange>{{0, 0, 1, 1}, {1, 1, 0, 0}}));
  // Each reference text maps to its place in mergedRanges. B2:A1 gets 1, not 3, because the two
  // elements skipped before it take no place.
  EXPECT_EQ(sheet->mergedRefs, (std::unordered_map<std::string, int>{{"A1:B2", 0}, {"B2:A1", 1}}));
  EXPECT_EQ(workbook->mergeChangedSheets, std::vector<std::string>{"S"});
  EXPECT_EQ(sheet->rowCount(), 2);
}

// The cells made through cellAt have no format, the one from putCellContent has one. The range
// spans the whole grid, so a walk over every position would be far too slow. Left over are the
// top-left cell and the emptied (7,7), hence two cells and 7 + 1 = 8 rows.
TEST(MergedCellsTest, ClearingRemovesUnformattedCellsAndVisitsOnlyStoredOnes) {
  Workbook workbook;
  Worksheet sheet(workbook, "S");
  sheet.cellAt(0, 0).content = IntegerContent{1};
  sheet.cellAt(5, 3).content = IntegerContent{2};
  putCellContent(sheet, 7, 7, IntegerContent{3});
  clearMergedArea(sheet, MergedRange{0, 0, kMaxRows - 1, kMaxColumns - 1});
  EXPECT_EQ(sheet.cellCount(), 2u);
  EXPECT_EQ(sheet.findCell(5, 3), nullptr);
  EXPECT_FALSE(sheet.findCell(7, 7)->content);
  EXPECT_EQ(sheet.rowCount(), 8);
}

// One bad corner is enough: A1 is a reference, the question mark is not, and the error ends the
// decoding of the workbook.
TEST(MergedCellsTest, MalformedReferenceFails) {
  EXPECT_THROW(readSheetPart(worksheetXml("", "", "<mergeCells><mergeCell ref=\"A1:?\"/></mergeCells>")),
               NumberFormatError);
}

// A ref of any shape gives the range its corners' references give, the
// same fault when one is no reference, or no range for a corner in row 0.
TEST(MergedCellsTest, RefsReadAsTheirCornersReferences) {
  for (std::string ref : {"A1:B2", "C10:AB7", "XFD1048576:A1", "A1:XFD1048577", "$A$1:B$2", "a1:b2", "A0:B2", "A1:B0",
                          "A01:B2", "AAAA1:B2", "A12345678:B2", "A1:B2C", "A1 :B2", "1:2", "A:B"}) {
    SCOPED_TRACE(ref);
    const std::size_t colon = ref.find(':');
    std::vector<MergedRange> expected;
    bool fails = false;
    try {
      // Every text in the list has a colon, so both cuts are valid: A1:B2 gives A1 and B2. If
      // either corner throws, expected stays empty.
      CellIndex first = referenceIndexOf(ref.substr(0, colon)), last = referenceIndexOf(ref.substr(colon + 1));
      // A corner in row 0 comes back with a negative row instead of throwing, so A0:B2 expects an
      // empty list, not a failure.
      if (first.row >= 0 && last.row >= 0) expected.push_back({first.row, first.column, last.row, last.column});
    } catch (const NumberFormatError&) {
      fails = true;
    }
    const std::string part = worksheetXml(kFourCells, "", "<mergeCells><mergeCell ref=\"" + ref + "\"/></mergeCells>");
    if (fails) {
      EXPECT_THROW(readSheetPart(part), NumberFormatError);
      continue;
    }
    auto [workbook, sheet] = readSheetPart(part);
    EXPECT_EQ(sheet->mergedRanges, expected);
  }
}

// Cell (2,2) lies in both the second and the third range, and the earlier one in the list wins, so
// 7 lands in (0,0). Cell (6,5) goes to (5,5) through the free function, which must redirect as the
// writer does. The negative row stores nothing, leaving two cells.
TEST(MergedCellsTest, ValuesPutIntoAMergeGoToItsFirstCell) {
  Workbook workbook;
  Worksheet sheet(workbook, "S");
  sheet.mergedRanges = {{5, 5, 6, 6}, {0, 0, 3, 3}, {1, 1, 2, 2}};
  SheetCellWriter writer(sheet);
  writer.setCellValue({2, 2}, IntegerContent{7}, nullptr);
  setCellValue(sheet, {6, 5}, IntegerContent{8}, nullptr);
  setCellValue(sheet, {-1, 0}, IntegerContent{9}, nullptr);
  EXPECT_EQ(sheet.findCell(0, 0)->content, CellContent(IntegerContent{7}));
  EXPECT_EQ(sheet.findCell(5, 5)->content, CellContent(IntegerContent{8}));
  EXPECT_EQ(sheet.cellCount(), 2u);
}

TEST(MergedCellsTest, IndexAnswersLikeAScanInListOrder) {
  std::vector<MergedRange> ranges;
  // Starting corners repeat every 200 steps, which gives overlaps where list order decides. Ranges
  // 0 and 200 both start at (0,0): the first covers that cell alone, the other rows 0 to 4, so
  // (0,0) must answer 0 and (1,0) must answer 200.
  for (int i = 0; i < 300; ++i) {
    int row = (i * 37) % 50, column = (i * 11) % 40;
    ranges.push_back({row, column, row + i % 7, column + i % 5});
  }
  // A reversed range contains no cell, so its position, 300, must never be an answer.
  ranges.push_back({9, 9, 3, 3});
  MergedRangeIndex index(ranges);
  for (int row = 0; row < 60; ++row) {
    for (int column = 0; column < 50; ++column) {
      long expected = -1;
      for (std::size_t i = 0; i < ranges.size() && expected < 0; ++i)
        if (ranges[i].contains(row, column)) expected = static_cast<long>(i);
      ASSERT_EQ(index.firstContaining(row, column), expected) << row << "," << column;
    }
  }
}

// The cleared areas answer as a scan of every area, whether the cells come
// in row order (a few or many areas spanning a row) or not.
TEST(MergedCellsTest, ClearedAreasAnswerLikeAScan) {
  struct Case {
    const char* what;
    int tallRanges;
    bool rowsBackwards;
  };
  // The second case adds 60 one-column areas that cover every row asked for; the third asks from
  // row 59 up to row 0.
  for (const Case& c :
       {Case{"rows in order", 0, false}, Case{"many spanning a row", 60, false}, Case{"rows out of order", 0, true}}) {
    SCOPED_TRACE(c.what);
    std::vector<MergedRange> areas;
    for (int i = 0; i < 300; ++i) {
      int row = (i * 37) % 50, column = (i * 11) % 40;
      areas.push_back({row, column, row + i % 7, column + i % 5});
    }
    // Columns 60 to 119 lie clear of the other areas, which end by column 43, and the column loop
    // runs past them to 129.
    for (int i = 0; i < c.tallRanges; ++i) areas.push_back({0, 60 + i, 59, 60 + i});
    areas.push_back({9, 9, 3, 3});
    // One object answers all cells of a case, so whatever it keeps between calls must hold when
    // the row changes in either direction.
    ClearedAreas cleared(areas);
    for (int step = 0; step < 60; ++step) {
      int row = c.rowsBackwards ? 59 - step : step;
      for (int column = 0; column < 130; ++column) {
        bool expected = std::any_of(areas.begin(), areas.end(),
                                    [&](const MergedRange& area) { return area.contains(row, column); });
        ASSERT_EQ(cleared.contains(row, column), expected) << row << "," << column;
      }
    }
  }
}

// A link needs a cell reference and a target. A2 points at a relationship that is not external and
// has no location, so it is dropped, as is the one with an empty ref. A3 has the same relationship
// but keeps its location, and A5 shows that an id without a prefix also finds its relationship.
TEST(HyperlinksTest, ExternalAndInternalLinks) {
  std::string rels =
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
      "<Relationship Id=\"rId1\" Type=\"h\" Target=\"https://example.org/a\" TargetMode=\"External\"/>"
      "<Relationship Id=\"rId2\" Type=\"h\" Target=\"sheet2.xml\"/></Relationships>";
  auto [workbook, sheet] = readSheetPart(
      worksheetXml("", "",
                   "<hyperlinks><hyperlink ref=\"A1\" r:id=\"rId1\" display=\"site\" tooltip=\"go\"/>"
                   "<hyperlink ref=\"A2\" r:id=\"rId2\"/><hyperlink ref=\"A3\" r:id=\"rId2\" location=\"S!B1\"/>"
                   "<hyperlink ref=\"A4\" x:id=\"rId1\" location=\"S!C1\" xmlns:x=\"urn:x\"/><hyperlink ref=\"\" "
                   "location=\"L\"/>"
                   "<hyperlink ref=\"A5\" id=\"rId1\"/></hyperlinks>"),
      rels);
  EXPECT_EQ(sheet->hyperlinks.size(), 4u);
  EXPECT_EQ(sheet->hyperlinks.at("A1"), (Hyperlink{"https://example.org/a", std::nullopt, "site", "go"}));
  EXPECT_FALSE(sheet->hyperlinks.contains("A2"));
  EXPECT_EQ(sheet->hyperlinks.at("A3"), (Hyperlink{std::nullopt, "S!B1", std::nullopt, std::nullopt}));
  EXPECT_EQ(sheet->hyperlinks.at("A4").location, "S!C1");
  EXPECT_EQ(sheet->hyperlinks.at("A5").url, "https://example.org/a");
}

}  // namespace
}  // namespace qv::spreadsheet
