/*
 * Checks how the settings around a sheet's data come out of a worksheet part, from data
 * validations to page setup. Each test writes the XML that stands before or after the sheet data,
 * has it wrapped into a package with one sheet, decodes that as a workbook and inspects the sheet.
 * The readers are thus reached through the normal decoding path and not called directly. Good
 * values are mixed with missing, unreadable or repeated ones, to pin down which fallback applies
 * and how much is dropped with a bad value.
 */
#include "spreadsheet/model/workbook.h"
#include "spreadsheet/xlsx/decode_workbook.h"
#include "spreadsheet/xlsx/read_sheet.h"
#include "spreadsheet/xlsx/test_package.h"

#include <gtest/gtest.h>

namespace qv::spreadsheet {
namespace {

using testing::ReadSheet;
using testing::TestPackage;
using testing::worksheetXml;

// A sheet whose part holds the elements before and after its sheet data.
ReadSheet readSheetSettings(const std::string& before, const std::string& after = "") {
  // The sheet starts as null and is filled in second, because it is looked up in the workbook
  // already stored in the result.
  ReadSheet read{decodeWorkbook(TestPackage().sheet("S", worksheetXml("", before, after)).build()), nullptr};
  read.sheet = sheetsByName(*read.workbook).front();
  return read;
}

// Six elements leave three entries: the two with a missing or empty sqref are dropped, and the
// second one for C1 replaces the first. The key is the whole sqref text as written, so "A1 B2:B4"
// is one entry and not two.
TEST(SheetSettingsTest, ValidationsAreKeyedByTheirRangesTheLastWinning) {
  auto read =
      readSheetSettings("",
                        "<dataValidations><dataValidation type=\"whole\" operator=\"greaterThan\" sqref=\"A1 B2:B4\" "
                        "showDropDown=\"1\" allowBlank=\"1\" errorStyle=\"warning\" prompt=\"Enter\">"
                        "<formula1>1</formula1></dataValidation>"
                        "<dataValidation type=\"list\" sqref=\"C1\"><formula1>\"a,b\"</formula1>"
                        "<formula2>x</formula2></dataValidation>"
                        "<dataValidation type=\"decimal\" sqref=\"C1\" showErrorMessage=\"1\"/>"
                        "<dataValidation type=\"list\"/><dataValidation type=\"list\" sqref=\"\"/>"
                        "<dataValidation type=\"any\" operator=\"odd\" errorStyle=\"x\" sqref=\"D1\"/>"
                        "</dataValidations>");
  const auto& validations = read.sheet->dataValidations;
  ASSERT_EQ(validations.size(), 3u);
  const DataValidation& first = validations.at("A1 B2:B4");
  EXPECT_EQ(first.type, DataValidationType::whole);
  EXPECT_EQ(first.op, DataValidationOperator::greaterThan);
  EXPECT_EQ(first.formula1, "1");
  EXPECT_FALSE(first.formula2);
  EXPECT_TRUE(first.allowBlank);
  // The file's showDropDown="1" hides the list.
  EXPECT_FALSE(first.showDropDown);
  EXPECT_EQ(first.errorStyle, DataValidationErrorStyle::warning);
  EXPECT_EQ(first.prompt, "Enter");
  EXPECT_FALSE(first.error);

  // The replacement is complete: the "a,b" formula of the earlier list validation does not show
  // through in the decimal one.
  const DataValidation& replaced = validations.at("C1");
  EXPECT_EQ(replaced.type, DataValidationType::decimal);
  EXPECT_FALSE(replaced.formula1);
  // The attribute is absent here, which reads as a shown list, just the opposite of the written
  // "1" above.
  EXPECT_TRUE(replaced.showDropDown);
  EXPECT_TRUE(replaced.showErrorMessage);

  // An unknown word costs its own field alone. The entry for D1 stays, with type, operator and
  // error style each at their fallback.
  const DataValidation& unknown = validations.at("D1");
  EXPECT_EQ(unknown.type, DataValidationType::none);
  EXPECT_EQ(unknown.op, DataValidationOperator::between);
  EXPECT_EQ(unknown.errorStyle, DataValidationErrorStyle::stop);
  EXPECT_EQ(first.toString(), "DataValidation(whole, formula1: 1)");
}

TEST(SheetSettingsTest, SheetViewAndItsPaneStates) {
  struct Case {
    std::string pane;
    std::optional<SheetPane> expected;
  };
  // topLeftCell survives for a split pane and is dropped for a frozen one: C1 is kept, A4 is not.
  // A ySplit of "x" gives no value but leaves the rest of the pane. A missing or unknown state
  // gives no pane at all, even with splits written.
  for (const Case& c : std::vector<Case>{
           {"<pane xSplit=\"1\" ySplit=\"2\" state=\"frozen\"/>", SheetPane{SheetPaneKind::frozen, 1, 2, std::nullopt}},
           {"<pane ySplit=\"3\" topLeftCell=\"A4\" state=\"frozenSplit\"/>",
            SheetPane{SheetPaneKind::frozen, std::nullopt, 3, std::nullopt}},
           {"<pane xSplit=\"2400\" ySplit=\"x\" topLeftCell=\"C1\" state=\"split\"/>",
            SheetPane{SheetPaneKind::split, 2400, std::nullopt, "C1"}},
           {"<pane xSplit=\"1\" ySplit=\"2\"/>", std::nullopt},
           {"<pane xSplit=\"1\" state=\"thawed\"/>", std::nullopt},
           {"", std::nullopt},
       }) {
    // The second sheetView hides the headers, so the check on showRowColHeaders below fails if the
    // wrong view is read or the two are merged.
    auto read = readSheetSettings("<sheetViews><sheetView showGridLines=\"0\" zoomScale=\"85\">" + c.pane +
                                  "</sheetView><sheetView showRowColHeaders=\"0\"/></sheetViews>");
    ASSERT_TRUE(read.sheet->sheetView) << c.pane;
    EXPECT_EQ(read.sheet->sheetView->pane, c.expected) << c.pane;
    EXPECT_FALSE(read.sheet->sheetView->showGridLines);
    EXPECT_TRUE(read.sheet->sheetView->showRowColHeaders);
    EXPECT_EQ(read.sheet->sheetView->zoomScale, 85);
  }
  // Without a sheetView element the setting stays unset and is not filled with defaults.
  EXPECT_FALSE(readSheetSettings("").sheet->sheetView);
}

// Ten columns are written and six are kept. Column 2 goes because its value list is empty and
// blanks are not asked for, "x" because the id does not read, 7 because it has no condition, and 8
// because a colour filter is not among the kinds read.
TEST(SheetSettingsTest, AutoFilterColumns) {
  auto read =
      readSheetSettings("",
                        "<autoFilter ref=\"A1:F9\">"
                        "<filterColumn colId=\"0\"><filters><filter val=\"a\"/><filter/><filter val=\"b\"/></filters>"
                        "</filterColumn>"
                        "<filterColumn colId=\"1\"><filters blank=\"1\"/></filterColumn>"
                        "<filterColumn colId=\"2\"><filters/></filterColumn>"
                        "<filterColumn colId=\"x\"><filters><filter val=\"lost\"/></filters></filterColumn>"
                        "<filterColumn colId=\"3\"><customFilters and=\"0\"><customFilter operator=\"greaterThan\" "
                        "val=\"5\"/></customFilters></filterColumn>"
                        "<filterColumn colId=\"4\"><customFilters><customFilter val=\"x\"/><customFilter "
                        "operator=\"lessThanOrEqual\"/><customFilter val=\"ignored\"/></customFilters></filterColumn>"
                        "<filterColumn colId=\"5\"><top10/></filterColumn>"
                        "<filterColumn colId=\"6\"><top10 val=\"5.5\" percent=\"1\" top=\"0\"/></filterColumn>"
                        "<filterColumn colId=\"7\"><customFilters/></filterColumn>"
                        "<filterColumn colId=\"8\"><colorFilter dxfId=\"1\"/></filterColumn>"
                        "</autoFilter>");
  ASSERT_TRUE(read.sheet->autoFilter);
  EXPECT_EQ(read.sheet->autoFilter->range, "A1:F9");
  // Column 0 skips the filter that has no val. Column 4 takes its first two conditions and ignores
  // the third; a missing operator reads as equal and a missing val as empty text. A bare top10
  // stands for 10 with both flags off, while percent="1" with top="0" sets both, so the flag for
  // top is stored inverted.
  EXPECT_EQ(read.sheet->autoFilter->columns,
            (std::vector<FilterColumn>{
                FilterColumn::valueList(0, {"a", "b"}, false),
                FilterColumn::valueList(1, {}, true),
                // A single condition is and-joined whatever the attribute says.
                FilterColumn::custom(3, FilterOperator::greaterThan, "5", std::nullopt, std::nullopt, true),
                FilterColumn::custom(4, FilterOperator::equal, "x", FilterOperator::lessThanOrEqual, "", false),
                FilterColumn::top10(5, 10, false, false),
                FilterColumn::top10(6, 5.5, true, true),
            }));
}

// Eight rules are written and five are kept: the one without a type and the two whose block has a
// missing or empty sqref are dropped. The indexes below count kept rules, so rules[1] is the top10
// rule, which is written third.
TEST(SheetSettingsTest, ConditionalFormattingRules) {
  auto read = readSheetSettings(
      "",
      "<conditionalFormatting sqref=\"A1:A9\">"
      "<cfRule type=\"colorScale\" priority=\"1\"><colorScale><cfvo type=\"min\"/><cfvo type=\"max\"/>"
      "<color rgb=\"FFFF0000\"/><color theme=\"40\"/></colorScale></cfRule>"
      "<cfRule priority=\"2\"/>"
      "<cfRule type=\"top10\" rank=\"3\" bottom=\"1\" percent=\"1\" dxfId=\"4\"><formula>A1&gt;0</formula>"
      "<formula>B1</formula></cfRule>"
      "<cfRule type=\"dataBar\"><dataBar><color rgb=\"FF638EC6\"/></dataBar></cfRule>"
      "<cfRule type=\"iconSet\"><iconSet iconSet=\"3Arrows\" reverse=\"1\" showValue=\"0\"><cfvo val=\"0\"/>"
      "<cfvo val=\"33.5\"/><cfvo val=\"x\"/></iconSet></cfRule>"
      "<cfRule type=\"aboveAverage\" aboveAverage=\"0\" stdDev=\"1\" operator=\"between\" text=\"t\" "
      "timePeriod=\"today\"/></conditionalFormatting>"
      "<conditionalFormatting><cfRule type=\"expression\"/></conditionalFormatting>"
      "<conditionalFormatting sqref=\"\"><cfRule type=\"expression\"/></conditionalFormatting>");
  const auto& rules = read.sheet->conditionalFormats;
  ASSERT_EQ(rules.size(), 5u);
  EXPECT_EQ(rules[0].toString(), "ConditionalFormat(colorScale, A1:A9)");
  // A colour the theme cannot give keeps its place as the none colour.
  EXPECT_EQ(rules[0].colorScaleColors, (std::vector<SheetColor>{SheetColor("FFFF0000"), SheetColor::none()}));
  EXPECT_EQ(rules[0].colorScalePointCount, 2);
  EXPECT_EQ(rules[1].ruleType, "top10");
  EXPECT_EQ(rules[1].formulas, (std::vector<std::string>{"A1>0", "B1"}));
  EXPECT_EQ(rules[1].rank, 3);
  EXPECT_TRUE(rules[1].bottom && rules[1].percent);
  EXPECT_EQ(rules[1].formatId, 4);
  // A rule that is not a colour scale has no colour list, which is distinct from an empty one.
  EXPECT_FALSE(rules[1].colorScaleColors);
  EXPECT_EQ(rules[2].dataBarColor, SheetColor("FF638EC6"));
  ASSERT_TRUE(rules[3].iconSet);
  EXPECT_EQ(rules[3].iconSet->name, "3Arrows");
  EXPECT_TRUE(rules[3].iconSet->reverse);
  EXPECT_FALSE(rules[3].iconSet->showValue);
  // The threshold "x" reads as 0 and is not left out, so there are still three values for the
  // three cfvo elements.
  EXPECT_EQ(rules[3].iconSet->values, (std::vector<double>{0, 33.5, 0}));
  EXPECT_FALSE(rules[4].aboveAverage);
  // This rule does not write aboveAverage, and absence reads as true; rules[4] is false because it
  // writes "0".
  EXPECT_TRUE(rules[3].aboveAverage);
  EXPECT_EQ(rules[4].standardDeviations, 1);
  EXPECT_EQ(rules[4].op, "between");
  EXPECT_EQ(rules[4].timePeriod, "today");
}

// Two groups are written and one is kept. In the first, the sparkline without a target is dropped
// by itself and the other stays. In the second, the lone sparkline has an empty sqref, so the
// group is left with nothing to draw and goes too.
TEST(SheetSettingsTest, SparklineGroupsAreReadFromTheirExtensionBlock) {
  auto read = readSheetSettings(
      "",
      "<extLst><ext uri=\"{05C60535-1F16-4fd2-B633-F4F36F0B64E0}\" "
      "xmlns:x14=\"http://schemas.microsoft.com/office/spreadsheetml/2009/9/main\">"
      "<x14:sparklineGroups xmlns:xm=\"http://schemas.microsoft.com/office/excel/2006/main\">"
      "<x14:sparklineGroup type=\"column\" markers=\"1\" lineWeight=\"1.25\"><x14:colorSeries rgb=\"FF376092\"/>"
      "<x14:colorNegative theme=\"99\"/><x14:sparklines><x14:sparkline><xm:f>S!A1:D1</xm:f><xm:sqref>E1</xm:sqref>"
      "</x14:sparkline><x14:sparkline><xm:f>S!A2:D2</xm:f></x14:sparkline></x14:sparklines></x14:sparklineGroup>"
      "<x14:sparklineGroup><x14:sparklines><x14:sparkline><xm:f>S!A3:D3</xm:f><xm:sqref></xm:sqref>"
      "</x14:sparkline></x14:sparklines></x14:sparklineGroup>"
      "<x14:dataValidations><x14:dataValidation type=\"list\"><xm:sqref>A1</xm:sqref></x14:dataValidation>"
      "</x14:dataValidations></x14:sparklineGroups></ext></extLst>");
  const auto& groups = read.sheet->sparklineGroups;
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0].kind, SparklineKind::column);
  EXPECT_EQ(groups[0].sparklines, (std::vector<Sparkline>{{"S!A1:D1", "E1"}}));
  EXPECT_EQ(groups[0].seriesColor, SheetColor("FF376092"));
  // Theme 99 gives no colour, and a single colour is then unset; a colour scale would hold a none
  // colour in that place instead.
  EXPECT_FALSE(groups[0].negativeColor);
  EXPECT_TRUE(groups[0].showMarkers);
  EXPECT_FALSE(groups[0].showHigh);
  EXPECT_EQ(groups[0].lineWeight, 1.25);
  // Validations in an extension block are not the sheet's own.
  EXPECT_TRUE(read.sheet->dataValidations.empty());
}

// formatCells and sort are allowed because they are written "0"; autoFilter="1" and the actions
// not mentioned stay forbidden. objects="1" takes editObjects out, while scenarios is not written
// and so leaves editScenarios in.
TEST(SheetSettingsTest, ProtectionSwitchesSayWhatIsForbidden) {
  auto read = readSheetSettings(
      "", "<sheetProtection sheet=\"1\" formatCells=\"0\" sort=\"0\" objects=\"1\" autoFilter=\"1\"/>");
  ASSERT_TRUE(read.sheet->protection);
  EXPECT_TRUE(read.sheet->protection->isProtected);
  EXPECT_EQ(read.sheet->protection->allowed,
            (std::set<SheetProtectionOption>{SheetProtectionOption::formatCells, SheetProtectionOption::sort,
                                             SheetProtectionOption::editScenarios}));
  // A bare element protects nothing and allows objects and scenarios.
  read = readSheetSettings("", "<sheetProtection/>");
  EXPECT_FALSE(read.sheet->protection->isProtected);
  EXPECT_EQ(read.sheet->protection->allowed, (std::set<SheetProtectionOption>{SheetProtectionOption::editObjects,
                                                                              SheetProtectionOption::editScenarios}));
  // No element leaves protection unset, unlike the bare element above, which gives a protection
  // that is switched off.
  EXPECT_FALSE(readSheetSettings("").sheet->protection);
}

TEST(SheetSettingsTest, TabColourAndOutlineSettings) {
  auto read = readSheetSettings(
      "<sheetPr><tabColor rgb=\"80FF0000\"/><outlinePr summaryBelow=\"0\" summaryRight=\"yes\"/>"
      "</sheetPr>");
  // The alpha of 80 is not kept: the tab colour is expected as opaque red.
  EXPECT_EQ(read.sheet->tabColor, SheetColor("FFFF0000"));
  // summaryRight="yes" is not "0" and so reads as true, as does showOutlineSymbols, which is not
  // written.
  EXPECT_EQ(read.sheet->outlineSettings, (OutlineSettings{false, true, true}));

  read = readSheetSettings("<sheetPr><tabColor theme=\"77\"/></sheetPr>");
  // A theme index without a colour leaves the tab colour unset.
  EXPECT_FALSE(read.sheet->tabColor);
  EXPECT_EQ(read.sheet->outlineSettings, OutlineSettings{});
}

TEST(SheetSettingsTest, PageSetupPrintOptionsAndMargins) {
  auto read = readSheetSettings("",
                                "<printOptions gridLines=\"1\" horizontalCentered=\"true\"/>"
                                "<pageMargins left=\"wide\" right=\"0.25\" top=\"1\" bottom=\"1\" header=\"0.5\"/>"
                                "<pageSetup paperSize=\"9\" scale=\"x\" fitToWidth=\"1\" orientation=\"landscape\"/>");
  ASSERT_TRUE(read.sheet->pageSetup);
  const PageSetup& setup = *read.sheet->pageSetup;
  EXPECT_EQ(setup.orientation, PageOrientation::landscape);
  EXPECT_EQ(setup.paperSize, 9);
  // An unreadable scale gives none and does not disturb the attributes next to it.
  EXPECT_FALSE(setup.scale);
  EXPECT_EQ(setup.fitToWidth, 1);
  EXPECT_TRUE(setup.printGridLines);
  // This switch wants "1"; the word "true" does not turn it on.
  EXPECT_FALSE(setup.centeredHorizontally);
  // Margins fall back one by one: left="wide" becomes 0.7 and the missing footer 0.3, while the
  // four readable ones keep their values.
  EXPECT_EQ(setup.margins, (PageMargins{0.7, 0.25, 1, 1, 0.5, 0.3}));

  // One of the three elements is enough to create a page setup; what the absent two would have
  // supplied stays unset.
  read = readSheetSettings("", "<printOptions headings=\"1\"/>");
  ASSERT_TRUE(read.sheet->pageSetup);
  EXPECT_FALSE(read.sheet->pageSetup->orientation);
  EXPECT_FALSE(read.sheet->pageSetup->paperSize);
  EXPECT_FALSE(read.sheet->pageSetup->margins);
  EXPECT_TRUE(read.sheet->pageSetup->printHeadings);
  EXPECT_FALSE(readSheetSettings("").sheet->pageSetup);
}

}  // namespace
}  // namespace qv::spreadsheet
