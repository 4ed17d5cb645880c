/*
 * Pins down how stored cell texts become numbers, dates, times and date-times, and which texts are
 * refused. Most checks call the conversion functions directly; two tests decode a whole in-memory
 * workbook, to show that a cell's style and the workbook's date setting reach the same conversion.
 * The expected dates fix day 0 of the two date systems, 1899-12-30 and 1904-01-01, which lie 1462
 * days apart.
 */
#include "spreadsheet/xlsx/serial_dates.h"
#include "spreadsheet/formula/number_format_error.h"
#include "spreadsheet/model/workbook.h"
#include "spreadsheet/xlsx/decode_workbook.h"
#include "spreadsheet/xlsx/test_package.h"

#include <gtest/gtest.h>

namespace qv::spreadsheet {
namespace {

TEST(SerialDatesTest, NumericReadings) {
  EXPECT_EQ(readNumericValue("42"), CellContent(IntegerContent{42}));
  EXPECT_EQ(readNumericValue("42.000"), CellContent(IntegerContent{42}));
  EXPECT_EQ(readNumericValue("-7"), CellContent(IntegerContent{-7}));
  EXPECT_EQ(readNumericValue("42.5"), CellContent(DecimalContent{42.5}));
  // Past 2^53 digits the plain reading leaves the conversion to the library.
  EXPECT_EQ(readNumericValue("372.21999999999997"), CellContent(DecimalContent{372.21999999999997}));
  EXPECT_EQ(readNumericValue("-1.0000000000000002"), CellContent(DecimalContent{-1.0000000000000002}));
  EXPECT_EQ(readNumericValue("1E-3"), CellContent(DecimalContent{0.001}));
  EXPECT_EQ(readNumericValue("1.0E+22"), CellContent(DecimalContent{1e22}));
  // The 20 digits pass the signed 64-bit limit of about 9.22e18 and are refused instead of turning
  // into a decimal. A lower-case exponent is refused where the upper-case ones above are read.
  for (const char* bad : {"abc", "1e5", ".0", "", "99999999999999999999", "1.5x"})
    EXPECT_THROW(readNumericValue(bad), NumberFormatError) << bad;
}

TEST(SerialDatesTest, DateTimeReadings) {
  struct Case {
    const char* text;
    CellContent expected;
  };
  // Serial 60 is 1 day to 31 December, 31 for January and 28 for February, so 61 is 1 March. Only
  // the exact ending .0 gives a plain date; .00 keeps a midnight time. A negative fraction counts
  // forward from the day before: -0.25 is 0.75 of a day, 18:00.
  for (const Case& c : std::vector<Case>{
           {"0", TimeContent{}},
           {"1", DateContent{1899, 12, 31}},
           {"60", DateContent{1900, 2, 28}},
           {"61", DateContent{1900, 3, 1}},
           {"45292", DateContent{2024, 1, 1}},
           {"007", DateContent{1900, 1, 6}},
           {"999999999", DateContent{2739807, 1, 1}},
           {"1000000000", DateContent{2739807, 1, 2}},
           {"00", TimeContent{}},
           {"-1", TimeContent{}},
           {"45292.0", DateContent{2024, 1, 1}},
           {"45292.5", DateTimeContent{2024, 1, 1, 12, 0, 0, 0, 0}},
           {"45292.00", DateTimeContent{2024, 1, 1, 0, 0, 0, 0, 0}},
           {"0.75", TimeContent{18, 0, 0, 0, 0}},
           {"1.5", DateTimeContent{1899, 12, 31, 12, 0, 0, 0, 0}},
           // 00:00:11 is stored a hair below eleven seconds; rounding keeps it.
           {"1.2731481481481481E-4", TimeContent{0, 0, 11, 0, 0}},
           {"-0.25", TimeContent{18, 0, 0, 0, 0}},
       }) {
    EXPECT_EQ(readDateTimeValue(c.text), c.expected) << c.text;
  }
  EXPECT_EQ(readDateTimeValue("0", DateSystem::Base1904), CellContent(TimeContent{}));
  EXPECT_EQ(readDateTimeValue("1", DateSystem::Base1904), CellContent(DateContent{1904, 1, 2}));
  // 43830 plus the 1462 days between the systems is 45292, the serial of 2024-01-01 in the table
  // above.
  EXPECT_EQ(readDateTimeValue("43830.5", DateSystem::Base1904),
            CellContent(DateTimeContent{2024, 1, 1, 12, 0, 0, 0, 0}));
  EXPECT_EQ(readDateTimeValue("999999999", DateSystem::Base1904), CellContent(DateContent{2739811, 1, 2}));
  for (const char* bad : {"soon", "1e99", "nan"}) EXPECT_THROW(readDateTimeValue(bad), NumberFormatError) << bad;
}

// Past the largest serial no date can be made: the cell keeps its number.
TEST(SerialDatesTest, LargeSerialsStayNumbers) {
  // 1000000000 is the last serial read as a date, so one more stays a whole number. Values written
  // with a fraction or an exponent stay decimals.
  EXPECT_EQ(readDateTimeValue("1000000001"), CellContent(IntegerContent{1'000'000'001}));
  EXPECT_EQ(readDateTimeValue("-1500000000"), CellContent(IntegerContent{-1'500'000'000}));
  EXPECT_EQ(readDateTimeValue("1500000000.25"), CellContent(DecimalContent{1'500'000'000.25}));
  EXPECT_EQ(readDateTimeValue("1.0E+15", DateSystem::Base1904), CellContent(DecimalContent{1e15}));
  // Both cells carry the same style. B1 turning into a date shows that the style asks for dates,
  // so A1 stays a number because of its size alone.
  auto workbook =
      decodeWorkbook(testing::TestPackage()
                         .sheet("S", testing::worksheetXml("<row r=\"1\"><c r=\"A1\" s=\"1\"><v>4102444800</v></c>"
                                                           "<c r=\"B1\" s=\"1\"><v>45292</v></c></row>"))
                         .build());
  const auto sheet = sheetsByName(*workbook)[0];
  EXPECT_EQ(sheet->findCell(0, 0)->content, CellContent(IntegerContent{4'102'444'800}));
  EXPECT_EQ(sheet->findCell(0, 1)->content, CellContent(DateContent{2024, 1, 1}));
}

TEST(SerialDatesTest, IsoDates) {
  EXPECT_EQ(isoDateContent("2024-02-29", std::nullopt), CellContent(DateContent{2024, 2, 29}));
  // 23:30 at an offset of -01:00 is 00:30 UTC on the next day, and the six fraction digits split
  // into 123 milliseconds and 456 microseconds.
  EXPECT_EQ(isoDateContent("2024-03-01T23:30:00.123456-01:00", std::nullopt),
            CellContent(DateTimeContent{2024, 3, 2, 0, 30, 0, 123, 456}));
  EXPECT_EQ(isoDateContent("2023-02-29", std::nullopt), CellContent(TextContent{StyledText("2023-02-29")}));
  EXPECT_FALSE(isoDateContent("", std::nullopt));
  EXPECT_EQ(isoDateContent("", std::string("TODAY()")), CellContent(FormulaContent{"TODAY()", std::nullopt}));
}

TEST(SerialDatesTest, Workbook1904DateSystem) {
  // Both spellings of an XML boolean must switch the date system.
  for (const char* value : {"1", "true"}) {
    auto workbook =
        decodeWorkbook(testing::TestPackage()
                           .workbookProperties(std::string("<workbookPr date1904=\"") + value + "\"/>")
                           .sheet("S", testing::worksheetXml("<row r=\"1\"><c r=\"A1\" s=\"1\"><v>43830</v></c></row>"))
                           .build());
    EXPECT_EQ(sheetsByName(*workbook)[0]->findCell(0, 0)->content, CellContent(DateContent{2024, 1, 1}));
  }
}

}  // namespace
}  // namespace qv::spreadsheet
