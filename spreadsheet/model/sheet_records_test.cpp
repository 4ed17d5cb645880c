/*
 * Pins the printed text of the sheet's record types, along with the equality, argument checks and
 * hashing of a few of them. The tests build records by brace initialisation, by setting fields or
 * through FilterColumn's factories, and compare the result with literal text, so a changed
 * separator, field order or number form fails here. They share no fixture or state and can run in
 * any order.
 */
#include "spreadsheet/model/sheet_records.h"
#include "spreadsheet/model/cell_format.h"
#include "spreadsheet/model/sheet_drawing.h"
#include "spreadsheet/model/sheet_settings.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace qv::spreadsheet {
namespace {

TEST(SheetRecordsTest, CommentIsCutAfterThirtyCharacters) {
  std::string thirty(30, 'a');
  EXPECT_EQ((Comment{thirty, std::nullopt}).toString(), "Comment(" + thirty + ")");
  EXPECT_EQ((Comment{thirty + "b", "Ann"}).toString(), "Comment(Ann: " + thirty + "...)");
  // Characters, not bytes: 31 two-byte letters are cut after the 30th.
  std::string umlauts;
  // The text is 62 bytes long, and substr(0, 60) keeps 30 whole letters; a cut after 30 bytes
  // would keep only 15.
  for (int i = 0; i < 31; ++i) umlauts += "\xC3\xBC";
  EXPECT_EQ((Comment{umlauts, std::nullopt}).toString(), "Comment(" + umlauts.substr(0, 60) + "...)");
}

TEST(SheetRecordsTest, PrintedForms) {
  // With a url present the location stays out of the print; the next case has no url and shows it.
  EXPECT_EQ((Hyperlink{"https://x.org", "Sheet2!A1", "Site", "Go"}).toString(),
            "Hyperlink(url: https://x.org, display: Site, tooltip: Go)");
  EXPECT_EQ((Hyperlink{std::nullopt, "Sheet2!A1", std::nullopt, std::nullopt}).toString(),
            "Hyperlink(location: Sheet2!A1)");
  // The 2 prints as "@2" behind the name, and the sign goes too when that value is empty.
  EXPECT_EQ((DefinedName{"Total", "Sheet1!$A$1", 2, std::nullopt, false}).toString(),
            "DefinedName(Total@2 -> Sheet1!$A$1)");
  EXPECT_EQ((DefinedName{"Total", "Sheet1!$A$1", std::nullopt, std::nullopt, false}).toString(),
            "DefinedName(Total -> Sheet1!$A$1)");
  // The footer is given as 1 and must print as "1.0", as a whole double keeps one decimal place.
  EXPECT_EQ((PageMargins{0.7, 0.7, 0.75, 0.75, 0.3, 1}).toString(),
            "PageMargins(l: 0.7, r: 0.7, t: 0.75, b: 0.75, header: 0.3, footer: 1.0)");
  EXPECT_EQ((OutlineSettings{true, false, true}).toString(),
            "OutlineSettings(summaryBelow: true, summaryRight: false, showOutlineSymbols: true)");
  EXPECT_EQ((ConditionalFormat{"cellIs", "A1:B4"}).toString(), "ConditionalFormat(cellIs, A1:B4)");

  DataValidation validation;
  validation.type = DataValidationType::list;
  validation.formula1 = "\"a,b\"";
  EXPECT_EQ(validation.toString(), "DataValidation(list, formula1: \"a,b\")");

  ExcelTable table;
  table.name = "Scores";
  table.start = {0, 0};
  // Positions count from zero, row first: row 9 prints as 10 and column 26, one past Z, as AA.
  table.end = {9, 26};
  EXPECT_EQ(table.toString(), "ExcelTable(Scores, A1:AA10)");

  PivotTable pivot;
  EXPECT_EQ(pivot.toString(), "PivotTable(PivotTable)");

  Chart chart;
  chart.type = ChartType::ofPie;
  // Default series are enough, since the print shows how many there are and nothing of their
  // content.
  chart.series.resize(2);
  EXPECT_EQ(chart.toString(), "Chart(ofPie, 2 series)");
  EXPECT_EQ(DataValidation{}.toString(), "DataValidation(none)");
}

TEST(SheetRecordsTest, BorderAndEnumerationsPrint) {
  EXPECT_EQ((Border{BorderStyle::Thin, SheetColor("ff00ff00")}).toString(),
            "Border(borderStyle: BorderStyle.Thin, borderColorHex: ff00ff00)");
  EXPECT_EQ(Border{}.toString(), "Border(borderStyle: null, borderColorHex: null)");
  EXPECT_EQ(toString(ColorType::materialAccent), "ColorType.materialAccent");
  EXPECT_EQ(toString(FillPatternType::gray0625), "FillPatternType.gray0625");
  // The underscore belongs to the printed type name.
  EXPECT_EQ(toString(TokKind::quotedSheet), "_TokKind.quotedSheet");
}

TEST(SheetRecordsTest, FilterColumnAndSwitchCountsOnlyWithASecondCondition) {
  auto single = [](bool joinWithAnd) {
    return FilterColumn::custom(0, FilterOperator::greaterThan, "5", std::nullopt, std::nullopt, joinWithAnd);
  };
  // Without a second operator, operator== skips the and-switch, so these two are equal although
  // their switches differ.
  EXPECT_EQ(single(true), single(false));
  auto both = [](bool joinWithAnd) {
    return FilterColumn::custom(0, FilterOperator::greaterThan, "5", FilterOperator::lessThan, "9", joinWithAnd);
  };
  EXPECT_NE(both(true), both(false));
  EXPECT_NE(single(true), FilterColumn::top10(0, 10, false, false));

  // The missing value 2 causes the throw; the empty value 1 is accepted.
  EXPECT_THROW(FilterColumn::custom(0, FilterOperator::equal, "", FilterOperator::equal, std::nullopt, true),
               std::invalid_argument);
  EXPECT_THROW(FilterColumn::valueList(0, {}, false), std::invalid_argument);
  // The same empty list that throws above is valid once blank is on.
  EXPECT_TRUE(FilterColumn::valueList(0, {}, true).blank());
}

TEST(SheetRecordsTest, MergedRangeContainsAndHashes) {
  MergedRange range{1, 1, 2, 3};
  // (2, 3) is the range's last corner, so the ends are inclusive.
  EXPECT_TRUE(range.contains(2, 3));
  EXPECT_FALSE(range.contains(0, 1));
  // Equal ranges must hash alike for use as keys in hashed containers.
  EXPECT_EQ(range.hash(), (MergedRange{1, 1, 2, 3}).hash());
}

}  // namespace
}  // namespace qv::spreadsheet
