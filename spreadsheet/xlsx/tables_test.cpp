/*
 * Checks how tables and pivot tables come out of a whole decoded workbook, not by calling the part
 * readers directly. The helpers wrap XML fragments into table, pivot and cache parts, put them in
 * a one-sheet TestPackage with the relationships that lead to them, decode the built package and
 * return the records of its first sheet. Many cases mix good and broken parts in one package, so
 * the expected count also shows that a broken part does not stop the ones after it.
 */
#include "spreadsheet/formula/number_format_error.h"
#include "spreadsheet/model/workbook.h"
#include "spreadsheet/xlsx/decode_workbook.h"
#include "spreadsheet/xlsx/test_package.h"

#include <gtest/gtest.h>

namespace qv::spreadsheet {
namespace {

using testing::kMainNs;
using testing::relationshipsXml;
using testing::relationshipXml;
using testing::TestPackage;
using testing::worksheetXml;

// TestPackage numbers its sheet parts from 1, so the single sheet added by the helpers is
// sheet1.xml and its relationships must sit at this path.
constexpr const char* kSheetRels = "xl/worksheets/_rels/sheet1.xml.rels";

// The attributes land in the opening tag as given, so a case can leave out the ref or the name.
std::string tableXml(const std::string& attributes, const std::string& body) {
  return std::string("<table xmlns=\"") + kMainNs + "\" " + attributes + ">" + body + "</table>";
}

// A package whose one sheet relates to the table parts, in order.
TestPackage withTables(const std::vector<std::string>& tables) {
  TestPackage package;
  std::string relationships;
  for (std::size_t i = 0; i < tables.size(); ++i) {
    // Parts and relationship ids count from 1 while the vector counts from 0: tables[0] becomes
    // table1.xml under rId1. The target is relative to xl/worksheets, so it leads to xl/tables.
    std::string name = "table" + std::to_string(i + 1) + ".xml";
    relationships += relationshipXml("rId" + std::to_string(i + 1), "table", "../tables/" + name);
    package.part("xl/tables/" + name, tables[i]);
  }
  // One relationship to a part the package lacks.
  relationships += relationshipXml("rId99", "table", "../tables/missing.xml");
  package.sheet("S", worksheetXml("")).part(kSheetRels, relationshipsXml(relationships));
  return package;
}

// Returns a copy of the sheet's tables, so the result does not depend on the local workbook.
std::vector<ExcelTable> tablesOf(const TestPackage& package) {
  auto workbook = decodeWorkbook(package.build());
  return sheetsByName(*workbook).front()->tables;
}

// Of the six parts, the first three give tables. The fourth has no ref, the fifth an empty one,
// and the last is cut off inside its opening tag; the missing part that withTables adds gives
// nothing either.
TEST(TablesTest, TotalsRowsLieBelowTheRange) {
  auto tables = tablesOf(withTables({
      tableXml("id=\"3\" name=\"Scores\" displayName=\"Shown\" ref=\"$B$2:E12\" totalsRowCount=\"1\"",
               "<tableColumns><tableColumn name=\"Team\" totalsRowLabel=\"Total\" totalsRowFunction=\"sum\"/>"
               "<tableColumn name=\"Goals\" totalsRowFunction=\"sum\"/><tableColumn totalsRowFunction=\"countNums\"/>"
               "<tableColumn name=\"Games\" totalsRowFunction=\"count\"/></tableColumns>"
               "<tableStyleInfo name=\"TableStyleMedium2\" showColumnStripes=\"1\" showRowStripes=\"0\"/>"),
      tableXml("displayName=\"OnlyShown\" ref=\"A1:B3\" totalsRowCount=\"x\" headerRowCount=\"0\"",
               "<tableColumns><tableColumn name=\"A\" totalsRowFunction=\"sum\"/></tableColumns>"
               "<tableStyleInfo/>"),
      tableXml("ref=\"C3\" totalsRowCount=\"-1\"", "<tableColumns><tableColumn name=\"C\"/></tableColumns>"),
      tableXml("name=\"NoRef\"", ""),
      tableXml("name=\"EmptyRef\" ref=\"\"", ""),
      "<table ref=\"A1:B2\"",
  }));
  ASSERT_EQ(tables.size(), 3u);
  const ExcelTable& scores = tables[0];
  // The name wins over displayName, the dollar signs do not matter, and one totals row moves the
  // end from row 12 to row 11.
  EXPECT_EQ(scores.toString(), "ExcelTable(Scores, B2:E11)");
  EXPECT_EQ(scores.id, 3);
  EXPECT_TRUE(scores.hasHeaderRow);
  // The third column has no name and still gets an empty entry, which keeps the names in step with
  // the totals.
  EXPECT_EQ(scores.columnNames, (std::vector<std::string>{"Team", "Goals", "", "Games"}));
  // Team has both a label and a function; the label wins and the function is dropped.
  EXPECT_EQ(scores.totals, (std::vector<TableTotal>{{TableTotalFunction::none, "Total"},
                                                    {TableTotalFunction::sum, std::nullopt},
                                                    {TableTotalFunction::countNums, std::nullopt},
                                                    {TableTotalFunction::count, std::nullopt}}));
  EXPECT_EQ(scores.styleName, "TableStyleMedium2");
  EXPECT_TRUE(scores.showColumnStripes);
  EXPECT_FALSE(scores.showRowStripes);
  EXPECT_FALSE(scores.showFirstColumn);

  const ExcelTable& shown = tables[1];
  // Without a name attribute the displayName is used.
  EXPECT_EQ(shown.name, "OnlyShown");
  // Cell indexes are row then column, both from 0, so B3 is {2, 1}. The totalsRowCount "x" is no
  // number and counts as 0: the end stays put and the column's sum is ignored.
  EXPECT_EQ(shown.end, (CellIndex{2, 1}));
  EXPECT_TRUE(shown.totals.empty());
  EXPECT_FALSE(shown.hasHeaderRow);
  EXPECT_FALSE(shown.styleName);
  // The style element is there but has no attributes, so there is no style name and row stripes
  // keep their default of on.
  EXPECT_TRUE(shown.showRowStripes);

  const ExcelTable& single = tables[2];
  EXPECT_EQ(single.name, "");
  // A ref of one cell is both start and end: C3 is {2, 2}. The totalsRowCount of -1 is raised to
  // 0; subtracting it as it stands would push the end down a row.
  EXPECT_EQ(single.start, (CellIndex{2, 2}));
  EXPECT_EQ(single.end, (CellIndex{2, 2}));
  EXPECT_TRUE(single.totals.empty());
  EXPECT_FALSE(single.id);
}

// "B" has no row number. Unlike a missing or empty ref, this is not skipped: the error leaves
// decodeWorkbook.
TEST(TablesTest, ARefThatIsNoReferenceFailsTheSheet) {
  EXPECT_THROW(tablesOf(withTables({tableXml("name=\"T\" ref=\"A1:B\"", "")})), NumberFormatError);
}

std::string pivotXml(const std::string& attributes, const std::string& body) {
  return std::string("<pivotTableDefinition xmlns=\"") + kMainNs + "\" " + attributes + ">" + body +
         "</pivotTableDefinition>";
}

// Enough fields for a pivot table to be kept. The row field -2 is passed over, which leaves 1 as
// the first row field and 3 as the other; both are expected although the count says 2.
constexpr const char* kUsableFields =
    "<rowFields count=\"2\"><field x=\"-2\"/><field x=\"1\"/><field x=\"3\"/></rowFields>"
    "<dataFields><dataField fld=\"2\" subtotal=\"stdDev\" name=\"Sum of Goals\"/></dataFields>";

std::string cacheXml(const std::string& source) {
  return std::string("<pivotCacheDefinition xmlns=\"") + kMainNs + "\"><cacheSource type=\"worksheet\">" + source +
         "</cacheSource></pivotCacheDefinition>";
}

// Pivot part i relates to cache i when caches[i] is set; the workbook lists
// cache 7 as pivotCacheDefinition9.xml.
std::vector<PivotTable> pivotsOf(const std::vector<std::string>& pivots,
                                 const std::vector<std::optional<std::string>>& caches) {
  TestPackage package;
  std::string relationships;
  for (std::size_t i = 0; i < pivots.size(); ++i) {
    std::string n = std::to_string(i + 1);
    relationships += relationshipXml("rId" + n, "pivotTable", "../pivotTables/pivotTable" + n + ".xml");
    package.part("xl/pivotTables/pivotTable" + n + ".xml", pivots[i]);
    // A pivot without an entry here gets neither a cache part nor a relationships part, so its
    // cache can be found only by cacheId through the workbook.
    if (i < caches.size() && caches[i]) {
      package.part("xl/pivotCache/pivotCacheDefinition" + n + ".xml", *caches[i]);
      package.part("xl/pivotTables/_rels/pivotTable" + n + ".xml.rels",
                   relationshipsXml(relationshipXml("rId1", "pivotCacheDefinition",
                                                    "../pivotCache/pivotCacheDefinition" + n + ".xml")));
    }
  }
  package.sheet("S", worksheetXml(""))
      .part(kSheetRels, relationshipsXml(relationships))
      .workbookExtra(
          "<pivotCaches><pivotCache cacheId=\"4\" r:id=\"rId60\"/><pivotCache cacheId=\"7\" "
          "r:id=\"rId61\"/></pivotCaches>")
      .workbookRelationships(relationshipXml("rId61", "pivotCacheDefinition", "pivotCache/pivotCacheDefinition9.xml"))
      .part("xl/pivotCache/pivotCacheDefinition9.xml", cacheXml("<worksheetSource ref=\"A1:C20\" sheet=\"Data\"/>"));
  auto workbook = decodeWorkbook(package.build());
  return sheetsByName(*workbook).front()->pivotTables;
}

// The pivot's own relationship leads to its cache here: cacheId 1 is not in the workbook's list,
// yet the source is found.
TEST(PivotTablesTest, AUsableDefinitionWithItsCacheSource) {
  auto pivots = pivotsOf(
      {pivotXml("name=\"Goals\" cacheId=\"1\"",
                std::string("<location ref=\"$A$3:$C$20\" firstHeaderRow=\"1\"/>") + kUsableFields +
                    "<colFields><field x=\"-2\"/><field x=\"4\"/></colFields>"
                    "<pageFields><pageField fld=\"0\"/><pageField fld=\"-1\"/><pageField fld=\"x\"/></pageFields>")},
      {cacheXml("<worksheetSource ref=\"A1:D50\" sheet=\"Games\"/>")});
  ASSERT_EQ(pivots.size(), 1u);
  const PivotTable& pivot = pivots[0];
  EXPECT_EQ(pivot.toString(), "PivotTable(Goals)");
  // A1:D50 in indexes from 0 runs from {0, 0} to {49, 3}.
  EXPECT_EQ(pivot.cacheSource, (PivotCacheSource{{0, 0}, {49, 3}, "Games"}));
  EXPECT_EQ(pivot.firstRowField, 1);
  EXPECT_EQ(pivot.otherRowFields, (std::vector<int>{3}));
  EXPECT_EQ(pivot.columnField, 4);
  // The page fields -1 and "x" are dropped without losing the pivot table; field 0 is a valid
  // index and stays.
  EXPECT_EQ(pivot.pageFields, (std::vector<int>{0}));
  // Only the functions a pivot table reads are kept; stdDev counts as sum.
  EXPECT_EQ(pivot.dataFields, (std::vector<PivotDataField>{{2, PivotFunction::sum, "Sum of Goals"}}));
  // Only the first cell of the location is kept: A3 is {2, 0}.
  EXPECT_EQ(pivot.location, (CellIndex{2, 0}));
}

// Neither pivot has a cache of its own. Cache 7 goes through rId61 to pivotCacheDefinition9.xml,
// while rId60 of cache 4 has no relationship behind it.
TEST(PivotTablesTest, TheCacheIsFoundThroughTheWorkbookWithoutOwnRelationships) {
  auto pivots = pivotsOf({pivotXml("cacheId=\"7\"", kUsableFields), pivotXml("cacheId=\"4\"", kUsableFields)}, {});
  // Cache 4's relationship is missing from the workbook: no pivot table.
  ASSERT_EQ(pivots.size(), 1u);
  // A definition without a name gets this default.
  EXPECT_EQ(pivots[0].name, "PivotTable");
  EXPECT_EQ(pivots[0].cacheSource, (PivotCacheSource{{0, 0}, {19, 2}, "Data"}));
  EXPECT_FALSE(pivots[0].location);
}

// The pivots fail in turn for having only the -2 row field, no data fields, a data field that is
// no number, a cache source with a name but no ref, and, for the last, XML that is cut off. Only
// Kept passes.
TEST(PivotTablesTest, DefinitionsLackingAPartGiveNoPivotTable) {
  const std::string source = cacheXml("<worksheetSource ref=\"A1:B2\"/>");
  auto pivots = pivotsOf(
      {
          pivotXml("name=\"ValuesOnly\"",
                   "<rowFields><field x=\"-2\"/></rowFields><dataFields><dataField fld=\"1\"/>"
                   "</dataFields>"),
          pivotXml("name=\"NoData\"", "<rowFields><field x=\"0\"/></rowFields>"),
          pivotXml("name=\"BadData\"",
                   "<rowFields><field x=\"0\"/></rowFields><dataFields><dataField fld=\"x\"/>"
                   "</dataFields>"),
          pivotXml("name=\"NamedRange\"", kUsableFields),
          pivotXml("name=\"Kept\"", std::string(kUsableFields) + "<location ref=\"nowhere\"/>"),
          "<pivotTableDefinition",
      },
      {source, source, source, cacheXml("<worksheetSource name=\"Scores\"/>"), source, source});
  ASSERT_EQ(pivots.size(), 1u);
  EXPECT_EQ(pivots[0].name, "Kept");
  // A location that is no cell reference is left unset and the pivot table stays, whereas a bad
  // table ref throws. The cache source of this pivot also names no sheet, which is no reason to
  // drop it.
  EXPECT_FALSE(pivots[0].location);
}

}  // namespace
}  // namespace qv::spreadsheet
