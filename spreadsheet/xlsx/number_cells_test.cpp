/*
 * Checks that the short path for plain numbers gives the same result as the general path for cell
 * values. On the writing side, the same writes go through setNumber and setCellValue on two fresh
 * sheets, and the descriptions of both sheets must match. On the reading side, readsAsNumber must
 * say yes only for the listed plain numbers, and for those contentOf must agree with
 * readNumericValue.
 */
#include "spreadsheet/model/workbook.h"
#include "spreadsheet/xlsx/cell_store.h"
#include "spreadsheet/xlsx/cell_value_reader.h"
#include "spreadsheet/xlsx/decode_workbook.h"
#include "spreadsheet/xlsx/serial_dates.h"
#include "spreadsheet/xlsx/test_package.h"
#include "spreadsheet/xlsx/xlsx_reader.h"

#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <string>
#include <vector>

namespace qv::spreadsheet {
namespace {

std::shared_ptr<const CellFormat> formatOf(NumFormat numberFormat) {
  CellFormat format;
  format.numberFormat = std::move(numberFormat);
  return std::make_shared<const CellFormat>(format);
}

// A decimal by its bits, so that -0 and 0 differ.
std::string describeNumber(const CellContent& content) {
  // Printed with six decimals, the smallest denormal would look like 0. As bits, 0 gives 0, that
  // denormal gives 1 and -0 gives 9223372036854775808.
  if (auto* decimal = std::get_if<DecimalContent>(&content))
    return "decimal " + std::to_string(std::bit_cast<std::uint64_t>(decimal->value));
  if (auto* integer = std::get_if<IntegerContent>(&content)) return "integer " + toString(*integer);
  return "other";
}

// One write to replay. The index may lie outside the sheet on purpose, and a null format means the
// number comes without one.
struct NumberWrite {
  CellIndex index;
  CellContent number;
  std::shared_ptr<const CellFormat> format;
};

// Every cell with its content and number format, the counts, and the
// failure that ended the writes.
std::vector<std::string> written(const std::vector<MergedRange>& merges, const std::vector<NumberWrite>& writes,
                                 bool asNumbers) {
  // Each call starts from an empty workbook, so the two runs being compared share no cells, only
  // the const formats.
  Workbook workbook;
  Worksheet sheet(workbook, "S");
  sheet.mergedRanges = merges;
  SheetCellWriter writer(sheet);
  std::vector<std::string> outcome;
  // The try block surrounds the whole loop: the first failure ends the remaining writes, and the
  // cells stored before it are still described below.
  try {
    for (const NumberWrite& write : writes) {
      // The write is const and is used again by the other run, so a copy is moved from instead.
      CellContent number = write.number;
      if (asNumbers)
        writer.setNumber(write.index, std::move(number), write.format);
      else
        writer.setCellValue(write.index, std::optional<CellContent>(std::move(number)), write.format);
    }
  } catch (const std::exception& error) {
    outcome.push_back(std::string("failed: ") + error.what());
  }
  // Cells are listed in the order the sheet visits them, so a difference in order shows up as well
  // as one in content or format.
  sheet.visitCells([&](const SheetCell& cell) {
    outcome.push_back(std::to_string(cell.row) + "," + std::to_string(cell.column) + ": " +
                      (cell.content ? describeNumber(*cell.content) : "empty") + " as " +
                      (cell.format ? cell.format->numberFormat.formatCode() : "none"));
  });
  // The counts can differ even when the cells agree, for example if a rejected write had still
  // enlarged the sheet.
  outcome.push_back("counts " + std::to_string(sheet.rowCount()) + "x" + std::to_string(sheet.columnCount()));
  return outcome;
}

// No fixed result is written down here; the general path is the yardstick, including for which
// writes fail and with what message.
TEST(NumberCellsTest, NumbersAreStoredAsTheGeneralPathStoresThem) {
  const auto numeric = formatOf(NumFormat::standardNumeric(2, "0.00"));
  const auto date = formatOf(NumFormat::standardDateTime(14, "mm-dd-yy"));
  // The smallest 64-bit integer has no positive counterpart, so code that negates it would
  // overflow.
  const CellContent one = IntegerContent{1}, wide = IntegerContent{std::numeric_limits<std::int64_t>::min()};
  const CellContent half = DecimalContent{0.5}, negativeZero = DecimalContent{-0.0};
  const CellContent tiny = DecimalContent{std::numeric_limits<double>::denorm_min()};
  struct Case {
    const char* name;
    std::vector<MergedRange> merges;
    std::vector<NumberWrite> writes;
  };
  // In the merged case (1,1) belongs to the range at (0,0), so its 0.5 is a second write to that
  // cell, and (4,3) belongs to (4,2). kMaxColumns and kMaxRows are the first indexes past the end;
  // the last case uses the final valid position.
  const std::vector<Case> cases = {
      {"a run, then a gap and another format",
       {},
       {{{0, 0}, one, numeric},
        {{0, 1}, half, numeric},
        {{0, 2}, wide, numeric},
        {{0, 3}, tiny, numeric},
        {{0, 5}, negativeZero, numeric},
        {{0, 6}, one, nullptr},
        {{1, 0}, half, nullptr}}},
      {"a format that does not fit numbers", {}, {{{0, 0}, one, date}, {{0, 1}, half, date}, {{2, 0}, one, numeric}}},
      {"out of order and repeated",
       {},
       {{{3, 3}, one, numeric}, {{1, 1}, half, nullptr}, {{3, 3}, half, date}, {{3, 4}, wide, numeric}}},
      {"into merged ranges",
       {{0, 0, 1, 1}, {4, 2, 4, 3}},
       {{{0, 0}, one, numeric}, {{1, 1}, half, nullptr}, {{4, 3}, wide, date}, {{5, 0}, one, numeric}}},
      {"negative positions", {}, {{{-1, 0}, one, numeric}, {{0, -1}, half, nullptr}, {{0, 0}, one, nullptr}}},
      {"past the last column", {}, {{{0, 0}, one, numeric}, {{0, kMaxColumns}, half, numeric}}},
      {"past the last row", {}, {{{0, 0}, one, numeric}, {{kMaxRows, 0}, half, numeric}}},
      {"at the last row and column", {}, {{{kMaxRows - 1, kMaxColumns - 1}, one, numeric}}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(written(test.merges, test.writes, true), written(test.merges, test.writes, false));
  }
}

TEST(NumberCellsTest, ReadsAsNumberWhenTheValueReadsAsItsNumber) {
  testing::TestPackage package;
  package.sheet("S", testing::worksheetXml(""));
  auto workbook = decodeWorkbook(package.build());
  // A cell's style is a position in this list: style 2 finds id 14, which is a date format, so
  // 40001 must not read as a number. Styles -4 and 9 fall outside the list and must still be
  // accepted as numbers.
  workbook->cellFormatNumFmtIds = {0, 2, 14, 21};
  CellValueReader values(xlsxReaderOf(*workbook));
  struct Case {
    std::optional<std::string_view> type;
    int style;
    std::string_view value;
    std::optional<std::string> formula;
    bool asNumber;
  };
  // A missing type, n and the unknown x allow a number. An empty value, a formula, or one of the
  // other types rules it out, even where the text is a digit.
  const std::vector<Case> cases = {
      {std::nullopt, 0, "1", std::nullopt, true},
      {"n", 0, "2.5", std::nullopt, true},
      {std::nullopt, 1, "-3E2", std::nullopt, true},
      {std::nullopt, -4, "7", std::nullopt, true},
      {std::nullopt, 9, "7", std::nullopt, true},
      {"x", 0, "4", std::nullopt, true},
      {std::nullopt, 0, "", std::nullopt, false},
      {std::nullopt, 2, "40001", std::nullopt, false},
      {std::nullopt, 3, "0.5", std::nullopt, false},
      {std::nullopt, 0, "1", "A1+1", false},
      {"s", 0, "0", std::nullopt, false},
      {"d", 0, "2020-01-01", std::nullopt, false},
      {"inlineStr", 0, "1", std::nullopt, false},
      {"b", 0, "1", std::nullopt, false},
      {"e", 0, "#N/A", std::nullopt, false},
      {"str", 0, "1", std::nullopt, false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(std::string(test.type.value_or("none")) + " " + std::to_string(test.style) + " " +
                 std::string(test.value));
    ASSERT_EQ(values.readsAsNumber(test.type, test.style, test.value, test.formula.has_value()), test.asNumber);
    // Only a yes promises anything about the content: a caller may then take readNumericValue
    // directly and get what contentOf would have returned.
    if (test.asNumber) {
      EXPECT_EQ(values.contentOf(test.type, test.style, test.value, test.formula),
                std::optional<CellContent>(readNumericValue(test.value)));
    }
  }
}

}  // namespace
}  // namespace qv::spreadsheet
