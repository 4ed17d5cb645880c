/*
 * Checks how a worksheet part becomes cells, formats, formulas and row and column settings. The
 * cases build a package in memory, decode it and ask for its sheets by name; that request is what
 * reads the sheet part, so a failed read can leave a workbook behind to examine. Some cases pin
 * the values stored for small pieces of markup, others use parts larger than one inflated piece to
 * check cuts between pieces and which kind of damage is reported first. Rows and columns count
 * from 0 in the expectations and from 1 in the markup.
 */
#include "spreadsheet/formula/number_format_error.h"
#include "spreadsheet/model/spreadsheet_exception.h"
#include "spreadsheet/model/workbook.h"
#include "spreadsheet/xlsx/decode_workbook.h"
#include "spreadsheet/xlsx/read_sheet.h"
#include "spreadsheet/xlsx/test_package.h"
#include "spreadsheet/xlsx/xlsx_reader.h"
#include "spreadsheet/zip/zip_decompress.h"

#include <gtest/gtest.h>

namespace qv::spreadsheet {
namespace {

using testing::ReadSheet;
using testing::sharedStringsXml;
using testing::TestPackage;
using testing::worksheetXml;

// The sheet pointer leads into the workbook held by the same result, so the result must outlive
// every use of the sheet.
ReadSheet readSheetData(const std::string& partXml, const std::string& strings = "") {
  TestPackage package;
  package.sheet("S", partXml).part("xl/sharedStrings.xml", sharedStringsXml(strings));
  ReadSheet result{decodeWorkbook(package.build()), nullptr};
  result.sheet = sheetsByName(*result.workbook).front();
  return result;
}

// Throws when the cell is missing or has no content, so cases about cells without content go to
// findCell instead.
const CellContent& contentAt(const Worksheet& sheet, int row, int column) {
  const SheetCell* cell = sheet.findCell(row, column);
  if (!cell || !cell->content)
    throw std::runtime_error("no content at " + std::to_string(row) + "," + std::to_string(column));
  return *cell->content;
}

std::string failureMessage(const std::string& partXml) {
  try {
    readSheetData(partXml);
  } catch (const std::exception& error) {
    return error.what();
  }
  return "no failure";
}

// A read that fails: its message and the sheet as the failure left it.
struct FailedRead {
  // Owns the sheet that the pointer below leads to.
  std::unique_ptr<Workbook> workbook;
  std::string message;
  const Worksheet* sheet = nullptr;
};

// Decoding stays outside the try block: a package that fails to decode ends the test, and the
// message kept is that of the sheet read alone.
FailedRead failedRead(const std::string& packageBytes) {
  FailedRead read{decodeWorkbook(packageBytes), "no failure"};
  try {
    sheetsByName(*read.workbook);
  } catch (const std::exception& error) {
    read.message = error.what();
  }
  // The sheet is taken from the workbook's own list, as the call that would have returned it may
  // have thrown.
  read.sheet = read.workbook->sheets.front().get();
  return read;
}

// The unnamed int only tells this overload from the one that takes package bytes; callers with
// part markup pass 0.
FailedRead failedRead(const std::string& partXml, int) { return failedRead(TestPackage().sheet("S", partXml).build()); }

// Rows 1 to count, each with its number in column A: well over one piece of
// the part's inflated text for a few thousand rows.
std::string numberedRows(int count) {
  // For r = 1 the row is <row r="1"><c r="A1"><v>1</v></c></row>, so a cell's value is its
  // zero-based row plus one.
  std::string rows;
  for (int r = 1; r <= count; ++r) {
    std::string n = std::to_string(r);
    rows += "<row r=\"" + n + "\"><c r=\"A" + n + "\"><v>" + n + "</v></c></row>";
  }
  return rows;
}

TEST(SheetDataTest, ValueKinds) {
  auto read = readSheetData(
      worksheetXml("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"b\"><v>true</v></c>"
                   "<c r=\"C1\" t=\"b\"><v>1</v></c><c r=\"D1\" t=\"e\"><v>#DIV/0!</v></c>"
                   "<c r=\"E1\" t=\"str\"><f>A1&amp;\"x\"</f><v>hix</v></c><c r=\"F1\"><f>SUM(A2)</f></c>"
                   "<c r=\"G1\" t=\"inlineStr\"><is><r><t>in</t></r><r><t>line</t></r></is></c>"
                   "<c r=\"H1\"><v>3.0</v></c><c r=\"I1\" s=\"1\"><v>3.0</v></c><c r=\"J1\"><v>42.5</v></c>"
                   "<c r=\"K1\" t=\"d\"><v>2024-03-01T10:30:00Z</v></c><c r=\"L1\" t=\"d\"><v>soon</v></c>"
                   "<c r=\"M1\" t=\"s\"><v>-1</v></c><c r=\"N1\" t=\"s\"><v>7</v></c><c r=\"O1\" s=\"99\"><v>5</v></c>"
                   "</row>"),
      "<si><t>hi</t></si>");
  const Worksheet& sheet = *read.sheet;
  EXPECT_EQ(contentAt(sheet, 0, 0), CellContent(TextContent{StyledText("hi")}));
  EXPECT_EQ(contentAt(sheet, 0, 1), CellContent(BooleanContent{false}));
  EXPECT_EQ(contentAt(sheet, 0, 2), CellContent(BooleanContent{true}));
  EXPECT_EQ(contentAt(sheet, 0, 3), CellContent(ErrorContent{"#DIV/0!"}));
  const auto& formula = std::get<FormulaContent>(contentAt(sheet, 0, 4));
  EXPECT_EQ(formula.formula, "A1&\"x\"");
  EXPECT_EQ(formula.value, "hix");
  // F1 has an f element but no v, so the formula carries no stored result.
  EXPECT_FALSE(std::get<FormulaContent>(contentAt(sheet, 0, 5)).value);
  // The texts of both runs are joined, "in" and "line".
  EXPECT_EQ(contentAt(sheet, 0, 6), CellContent(TextContent{StyledText("inline")}));
  EXPECT_EQ(contentAt(sheet, 0, 7), CellContent(IntegerContent{3}));
  // Style 1 makes the same 3.0 a date: serial 3 is three days after 30 December 1899, which is 2
  // January 1900.
  EXPECT_EQ(contentAt(sheet, 0, 8), CellContent(DateContent{1900, 1, 2}));
  EXPECT_EQ(contentAt(sheet, 0, 9), CellContent(DecimalContent{42.5}));
  EXPECT_EQ(contentAt(sheet, 0, 10), CellContent(DateTimeContent{2024, 3, 1, 10, 30, 0, 0, 0}));
  // A value of type d that does not read as a date is kept as text.
  EXPECT_EQ(contentAt(sheet, 0, 11), CellContent(TextContent{StyledText("soon")}));
  // Positions -1 and 7 lie outside a table of one string; the cells are still stored, but without
  // content.
  EXPECT_FALSE(sheet.findCell(0, 12)->content);
  EXPECT_FALSE(sheet.findCell(0, 13)->content);
  // A style past the styles part keeps the kind's default format.
  EXPECT_EQ(contentAt(sheet, 0, 14), CellContent(IntegerContent{5}));
  EXPECT_EQ(sheet.findCell(0, 14)->format->numberFormat.formatCode(), "0");
  // The style number is noted as written before a format is looked up, so 99 is kept although no
  // format has that index.
  EXPECT_EQ(read.workbook->cellStyleIndexes.at("S").find(0, 14), 99);
}

TEST(SheetDataTest, FormatsFollowTheStyleAndTheValueKind) {
  auto read = readSheetData(
      worksheetXml("<row r=\"1\"><c r=\"A1\" s=\"4\"><v>2.5</v></c><c r=\"B1\" s=\"4\" t=\"str\"><v>x</v></c>"
                   "<c r=\"C1\" s=\"4\" t=\"str\"><v>y</v></c><c r=\"D1\"><v>7</v></c></row>"));
  const Worksheet& sheet = *read.sheet;
  // The formats are shared pointers, so this asks for the very same object: 2.5 fits the style's
  // number format and no copy is made.
  EXPECT_EQ(sheet.findCell(0, 0)->format, read.workbook->cellFormats[4]);
  // Text does not fit "0.00": the cell gets a copy with "General", and
  // cells of the same style and kind share that copy.
  auto textFormat = sheet.findCell(0, 1)->format;
  EXPECT_EQ(textFormat->numberFormat, NumFormat::general());
  // The copy differs in its number format and keeps the rest of the style, such as the fill.
  EXPECT_EQ(textFormat->fillPattern, FillPatternType::gray125);
  EXPECT_FALSE(textFormat->fromStylesPart);
  EXPECT_EQ(sheet.findCell(0, 2)->format, textFormat);
  // A cell without s has style 0 and so takes the first format.
  EXPECT_EQ(sheet.findCell(0, 3)->format, read.workbook->cellFormats[0]);
}

TEST(SheetDataTest, RowsAndCellsWithoutReferences) {
  auto read =
      readSheetData(worksheetXml("<row><c><v>0</v></c></row>"
                                 "<row ht=\"30\" r=\"2\" hidden=\"1\" collapsed=\"true\" "
                                 "outlineLevel=\"2\"><c><v>1</v></c><c r=\"D2\"><v>2</v></c><c><v>3</v></c></row>"
                                 "<row><c><v>4</v></c></row><row r=\"x\"><c><v>5</v></c></row>"));
  const Worksheet& sheet = *read.sheet;
  // A row without r follows the row before it, the first being row 1; an
  // unusable r names no row, and its cells are dropped.
  EXPECT_EQ(sheet.cellCount(), 5u);
  EXPECT_EQ(contentAt(sheet, 0, 0), CellContent(IntegerContent{0}));
  EXPECT_EQ(contentAt(sheet, 1, 0), CellContent(IntegerContent{1}));
  EXPECT_EQ(contentAt(sheet, 1, 3), CellContent(IntegerContent{2}));
  // The cell after D2 has no reference and continues from it, landing in column index 4, not in
  // the one after the first cell.
  EXPECT_EQ(contentAt(sheet, 1, 4), CellContent(IntegerContent{3}));
  EXPECT_EQ(contentAt(sheet, 2, 0), CellContent(IntegerContent{4}));
  // In the markup ht comes before r. The row's attributes are gathered before they are applied, so
  // the height still goes to row 2.
  EXPECT_EQ(sheet.rowHeights.at(1), 30);
  EXPECT_EQ(sheet.rowOutlineLevels.at(1), 2);
  EXPECT_EQ(sheet.hiddenRows, (std::set<int>{1}));
  // The flag is compared with "1", so collapsed="true" does not mark the row.
  EXPECT_TRUE(sheet.collapsedRows.empty());
  EXPECT_EQ(sheet.rowCount(), 3);
  EXPECT_EQ(sheet.columnCount(), 5);
}

TEST(SheetDataTest, SelfClosingAndEmptyCells) {
  // Three empty cells with different outcomes: B2 closes itself but has a style, C2 closes itself
  // without one, and D2 has a separate end tag.
  auto read = readSheetData(worksheetXml("<row r=\"2\"><c r=\"B2\" s=\"3\"/><c r=\"C2\"/><c r=\"D2\"></c></row>"));
  const Worksheet& sheet = *read.sheet;
  ASSERT_NE(sheet.findCell(1, 1), nullptr);
  EXPECT_FALSE(sheet.findCell(1, 1)->content);
  EXPECT_EQ(sheet.findCell(1, 1)->format, read.workbook->cellFormats[3]);
  // A self-closing cell is stored for its style alone, so C2 leaves nothing behind.
  EXPECT_EQ(sheet.findCell(1, 2), nullptr);
  // D2 is stored when its end tag is reached, whatever its style, even though it is empty.
  ASSERT_NE(sheet.findCell(1, 3), nullptr);
  EXPECT_EQ(sheet.findCell(1, 3)->format, read.workbook->cellFormats[0]);
}

TEST(SheetDataTest, SharedFormulas) {
  auto read = readSheetData(
      worksheetXml("<row r=\"1\"><c r=\"A1\"><f t=\"shared\" si=\"0\" ref=\"A1:C2\">B1+$C$1</f><v>1</v></c>"
                   "<c r=\"B1\"><f t=\"shared\" si=\"1\"/><v>9</v></c></row>"
                   "<row r=\"2\"><c r=\"C2\"><f t=\"shared\" si=\"0\"/><v>2</v></c></row>"
                   "<row r=\"3\"><c r=\"A3\"><f t=\"shared\" si=\"1\">A1</f><v>3</v></c></row>"));
  const Worksheet& sheet = *read.sheet;
  EXPECT_EQ(std::get<FormulaContent>(contentAt(sheet, 0, 0)).formula, "B1+$C$1");
  // C2 lies one row down and two columns right of the group's first cell A1, so B1 becomes D2
  // while the absolute $C$1 stays. The shifted formula comes back in parentheses.
  EXPECT_EQ(std::get<FormulaContent>(contentAt(sheet, 1, 2)).formula, "(D2+$C$1)");
  // Its master comes later: the cell is read as a plain value.
  EXPECT_EQ(contentAt(sheet, 0, 1), CellContent(IntegerContent{9}));
}

TEST(SheetDataTest, LimitsAndDamage) {
  // Row 1048576 is the last one allowed. The second cell has no reference and follows A1048576
  // into column B, hence two columns.
  auto read = readSheetData(worksheetXml("<row r=\"1048576\"><c r=\"A1048576\"><v>1</v></c><c><v>2</v></c></row>"));
  EXPECT_EQ(read.sheet->rowCount(), 1048576);
  EXPECT_EQ(read.sheet->columnCount(), 2);

  struct Case {
    std::string part, message;
  };
  // The first two parts go one step past a limit: row 1048577, and column XFE, which follows XFD.
  // The others have an unclosed sheetData, a word that is no boolean, and a root element other
  // than worksheet.
  for (const Case& c : std::vector<Case>{
           {worksheetXml("<row r=\"1048577\"><c><v>1</v></c></row>"), "Reached Max (1048576) rows value."},
           {worksheetXml("<row r=\"1\"><c r=\"XFE1\"><v>1</v></c></row>"),
            "Reached Max (16384) or (XFD) columns value."},
           {"<worksheet><sheetData><row r=\"1\">", "ExcelFormatException: Missing </sheetData> closing tag"},
           {worksheetXml("", "", "<headerFooter differentFirst=\"yes\"/>"), "\"yes\" can not be parsed to boolean."},
           {"<sheet><sheetData/></sheet>",
            "ExcelFormatException: Damaged or corrupt worksheet content. (part: xl/worksheets/sheet1.xml)"},
       }) {
    EXPECT_EQ(failureMessage(c.part), c.message);
  }
  // An exponent is not accepted in a cell's number.
  EXPECT_THROW(readSheetData(worksheetXml("<row r=\"1\"><c r=\"A1\"><v>1e5</v></c></row>")), NumberFormatError);
  // The reference has its digits before its letters.
  EXPECT_THROW(readSheetData(worksheetXml("<row r=\"1\"><c r=\"1A\"><v>1</v></c></row>")), NumberFormatError);
  EXPECT_THROW(readSheetData(worksheetXml("<row r=\"1\"><c r=\"A1\"><v>1</v></row>")), ExcelFormatException);
}

TEST(SheetDataTest, SheetDataLongerThanAPieceOfTheInflatedPartIsReadWhole) {
  const std::string rows = numberedRows(2600);
  const std::string before = "<sheetViews><sheetView rightToLeft=\"1\"/></sheetViews>";
  const std::string after = "<cols><col min=\"1\" width=\"5\"/></cols>";
  // The bytes up to and including the sheetData start tag. The same settings must be passed here
  // as in the part below, or the padding would put the end tag elsewhere.
  const std::size_t prefix = worksheetXml("", before).find("<sheetData>") + std::string("<sheetData>").size();
  // The end tag begins at each place from 12 bytes before the end of the
  // second piece to its end.
  for (std::size_t shift = 0; shift <= 12; ++shift) {
    SCOPED_TRACE(shift);
    // The end tag is 12 bytes long. At shift 0 it ends exactly with the second piece, at shift 12
    // it begins the third, and the shifts between cut it at each of its inner places.
    std::size_t endTagAt = 2 * ZipDecompressor::kChunkSize - 12 + shift;
    // The padding is an unsigned difference, so rows that reached past this point would wrap it to
    // a huge count.
    ASSERT_LT(prefix + rows.size(), endTagAt);
    auto read = readSheetData(worksheetXml(rows + std::string(endTagAt - prefix - rows.size(), ' '), before, after));
    EXPECT_EQ(read.sheet->cellCount(), 2600u);
    EXPECT_EQ(contentAt(*read.sheet, 2599, 0), CellContent(IntegerContent{2600}));
    // One setting stands before the sheet data and one after it, so both sides of the cut are
    // checked.
    EXPECT_TRUE(read.sheet->rightToLeft);
    EXPECT_EQ(read.sheet->columnWidths.at(0), 5);
    EXPECT_TRUE(xlsxReaderOf(*read.workbook).sheetDataElements.contains("S"));
  }
}

TEST(SheetDataTest, DamageInALargePartIsReportedAsForItsWholeText) {
  const std::string rows = numberedRows(4000);
  const std::string view = "<sheetViews><sheetView rightToLeft=\"1\"/></sheetViews>";
  // Damage that a reader of the whole text finds before storing a cell
  // leaves the sheet without cells, wherever in the part it lies.
  std::string badCellLate = rows + "<row r=\"4001\"><c r=\"1A\"><v>1</v></c></row>";
  auto missing = failedRead("<worksheet>" + view + "<sheetData>" + badCellLate + "</worksheet>", 0);
  EXPECT_EQ(missing.message, "ExcelFormatException: Missing </sheetData> closing tag");
  EXPECT_FALSE(missing.sheet->hasCells());
  // The view stands ahead of the sheet data and is intact, yet with no end tag it is not applied
  // either.
  EXPECT_FALSE(missing.sheet->rightToLeft);

  const std::string late = rows + "<row r=\"4001\"><c r=\"A4001\" t=\"str\"><v>\xC3(</v></c></row>";
  // The second text also has broken markup in its first row; the bad byte far behind it must still
  // be what is reported.
  for (const std::string& data : {late, "<row r=\"1\"><c r=\"A1\"><v>1</row>" + late}) {
    auto utf8 = failedRead(worksheetXml(data, view), 0);
    // The offset counts from the start of the sheet data element, whose start tag <sheetData>
    // takes 11 bytes.
    EXPECT_EQ(utf8.message, "ExcelFormatException: The data is not valid UTF-8: malformed byte sequence at offset " +
                                std::to_string(11 + data.find('\xC3')) + ". (part: xl/worksheets/sheet1.xml)");
    EXPECT_FALSE(utf8.sheet->hasCells());
    EXPECT_EQ(utf8.sheet->rowCount(), 0);
    // Here the part around the sheet data was read before the failure, so its setting has taken
    // effect, unlike in the case above.
    EXPECT_TRUE(utf8.sheet->rightToLeft);
    EXPECT_FALSE(utf8.workbook->cellStyleIndexes.contains("S"));
  }

  // The damage lies after the sheet data, in a col element left open, and still keeps the cells
  // from being stored.
  auto remainder = failedRead(worksheetXml(rows, view, "<cols><col min=\"1\"></cols>"), 0);
  EXPECT_NE(remainder.message.find("(part: xl/worksheets/sheet1.xml)"), std::string::npos);
  EXPECT_FALSE(remainder.sheet->hasCells());

  TestPackage package;
  package.sheet("S", worksheetXml(rows));
  // The package is built again entry by entry so that the sheet part alone can state a wrong
  // checksum. A CRC-32 covers the entire content, so it can be judged only once the last piece is
  // inflated.
  testing::TestZipBuilder zip;
  for (const auto& [path, content] : package.parts()) {
    testing::TestEntry entry{path, content};
    if (path == "xl/worksheets/sheet1.xml") entry.crcOverride = 1;
    zip.add(entry);
  }
  auto crc = failedRead(zip.build());
  EXPECT_NE(crc.message.find("CRC-32"), std::string::npos);
  EXPECT_FALSE(crc.sheet->hasCells());

  // Markup the tokenizer refuses ends the scan there: the cells before it
  // stay, and the offset is that of the whole sheet data element.
  std::string broken = rows + "<row r=\"4001\"><c r=\"A4001\"><v>1</v></row>";
  auto markup = failedRead(worksheetXml(broken), 0);
  // The search runs from the end because the intact rows hold the same end tag thousands of times;
  // the last one is the one out of place.
  EXPECT_EQ(markup.message, "ExcelFormatException: Malformed XML at byte " +
                                std::to_string(11 + broken.rfind("</row>")) +
                                ": the end tag </row> where </c> belongs. (part: xl/worksheets/sheet1.xml)");
  // The cell in row 4001 never reaches its own end tag and so is not among those stored.
  EXPECT_EQ(markup.sheet->cellCount(), 4000u);
}

TEST(SheetDataTest, SheetPartSettings) {
  auto read = readSheetData(worksheetXml(
      "",
      "<sheetViews><sheetView rightToLeft=\"1\"/></sheetViews>"
      "<cols><col min=\"2\" max=\"4\" width=\"20\"/><col min=\"3\" width=\"9\" hidden=\"1\" outlineLevel=\"1\"/>"
      "<col max=\"9\" width=\"1\"/><col min=\"16384\" max=\"99999\" collapsed=\"1\"/></cols>",
      "<headerFooter differentFirst=\"TRUE\"><oddHeader>x</oddHeader></headerFooter>"));
  const Worksheet& sheet = *read.sheet;
  EXPECT_TRUE(sheet.rightToLeft);
  EXPECT_EQ(read.workbook->rightToLeftSheets, std::vector<std::string>{"S"});
  EXPECT_TRUE(sheet.headerFooter);
  // The first col covers columns 2 to 4. The second has no max and so covers column 3 alone, where
  // its width 9 replaces 20. The third has no min and is ignored.
  EXPECT_EQ(sheet.columnWidths, (std::map<int, double>{{1, 20}, {2, 9}, {3, 20}}));
  EXPECT_EQ(sheet.hiddenColumns, (std::set<int>{2}));
  EXPECT_EQ(sheet.columnOutlineLevels, (std::map<int, int>{{2, 1}}));
  // The range 16384 to 99999 is cut at the last column, leaving index 16383.
  EXPECT_EQ(sheet.collapsedColumns, (std::set<int>{16383}));
  EXPECT_FALSE(sheet.hasCells());
  // The element is recorded for the sheet even when it holds no rows.
  EXPECT_TRUE(xlsxReaderOf(*read.workbook).sheetDataElements.contains("S"));
}

TEST(SheetDataTest, PrefixedSheetDataIsCutByTheRootsPrefix) {
  std::string part = std::string("<x:worksheet xmlns:x=\"") + testing::kMainNs +
                     "\"><x:sheetViews><x:sheetView rightToLeft=\"1\"/></x:sheetViews><x:sheetData><x:row r=\"1\">"
                     "<x:c r=\"A1\"><x:v>1</x:v></x:c></x:row></x:sheetData><x:cols><x:col min=\"1\" width=\"5\"/>"
                     "</x:cols></x:worksheet>";
  // Every element carries the prefix, so the sheet data has to be found under it, and the settings
  // on both sides must be read as well.
  auto read = readSheetData(part);
  EXPECT_EQ(contentAt(*read.sheet, 0, 0), CellContent(IntegerContent{1}));
  EXPECT_TRUE(read.sheet->rightToLeft);
  EXPECT_EQ(read.sheet->columnWidths.at(0), 5);
  EXPECT_TRUE(xlsxReaderOf(*read.workbook).sheetDataElements.contains("S"));

  // A prefixed root whose sheet data uses the namespace as the default one.
  read = readSheetData(std::string("<x:worksheet xmlns:x=\"") + testing::kMainNs + "\"><sheetData xmlns=\"" +
                       testing::kMainNs + "\"><row r=\"2\"><c r=\"B2\"><v>3</v></c></row></sheetData></x:worksheet>");
  EXPECT_EQ(contentAt(*read.sheet, 1, 1), CellContent(IntegerContent{3}));
}

TEST(SheetDataTest, PrefixedCellsInsideAPlainSheetDataAreRead) {
  // The row and cell tags are matched by local name, so a prefix that the surrounding sheetData
  // lacks makes no difference.
  auto read = readSheetData(worksheetXml("<x:row r=\"1\"><x:c r=\"A1\"><x:v>1</x:v></x:c></x:row>"));
  EXPECT_EQ(contentAt(*read.sheet, 0, 0), CellContent(IntegerContent{1}));
}

}  // namespace
}  // namespace qv::spreadsheet
