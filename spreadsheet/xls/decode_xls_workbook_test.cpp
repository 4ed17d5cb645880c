/*
 * Builds .xls files in memory, or loads them from the test data folder, decodes them and compares
 * the resulting workbook with what was written. The built files cover the choice of stream,
 * scattered sectors, an overstated shared string table, sheet selection and name clashes with the
 * blank package. The two loaded workbooks check values, formulas, formats and dates cell by cell.
 * Small helpers reduce a workbook to sheet names, a first cell or text lines so that whole results
 * can be compared at once.
 */
#include "spreadsheet/xls/decode_xls_workbook.h"

#include "spreadsheet/model/spreadsheet_exception.h"
#include "spreadsheet/xls/biff_test_builder.h"
#include "spreadsheet/xlsx/xlsx_reader.h"
#include "spreadsheet/xml/xml_queries.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace qv::spreadsheet {
namespace {

using namespace testing;

std::string fixture(const std::string& name) {
  // Binary mode keeps the bytes as stored on platforms that translate line ends. A file that
  // cannot be opened gives an empty string here, so the problem shows up only in the decoding.
  std::ifstream in(std::string(QV_SOURCE_DIR "/spreadsheet/xls/testdata") + "/" + name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::vector<std::string> sheetNames(const Workbook& workbook) {
  std::vector<std::string> names;
  for (const auto& sheet : workbook.sheets) names.push_back(sheet->name());
  return names;
}

std::string oneCellSheet(const std::string& text) { return labelRecord(0, 0, text); }

// Gives nullopt both for a cell that does not exist and for one without content. The sheet itself
// must exist, since the result of findSheet is dereferenced unchecked.
std::optional<CellContent> firstCell(const Workbook& workbook, const std::string& sheet) {
  const SheetCell* cell = workbook.findSheet(sheet)->findCell(0, 0);
  return cell ? cell->content : std::nullopt;
}

TEST(DecodeXlsWorkbook, FindsTheWorkbookStreamByEitherName) {
  std::string stream = workbookStream("", {{"Only", oneCellSheet("book")}});
  // The name is found although its case differs from the "Book" that the decoder asks for.
  auto fromBook = decodeXlsWorkbook(xlsFile(stream, "BOOK"));
  EXPECT_EQ(firstCell(*fromBook, "Only"), CellContent(TextContent{StyledText("book")}));

  std::string other = workbookStream("", {{"Only", oneCellSheet("workbook")}});
  std::string both = buildCfb({.entries = {{"Book", stream}, {"Workbook", other}}}).bytes;
  // With both streams present "Workbook" wins, even though "Book" comes first in the container,
  // because the decoder tries that name first.
  EXPECT_EQ(firstCell(*decodeXlsWorkbook(both), "Only"), CellContent(TextContent{StyledText("workbook")}));

  try {
    decodeXlsWorkbook(xlsFile(stream, "Other"));
    FAIL() << "no failure";
  } catch (const ExcelArchiveException& error) {
    EXPECT_EQ(error.message(), "Not an Excel file: the OLE2 container has no Workbook stream.");
    // A failure of the container names no part, whereas failures in the records carry the part
    // "Workbook".
    EXPECT_FALSE(error.part());
  }
  // Here the container is sound and the stream is found, but its zero bytes are no workbook
  // records, so the error is of the other type.
  EXPECT_THROW(decodeXlsWorkbook(xlsFile(std::string(300, '\0'))), ExcelFormatException);
}

// Each sheet's cells as lines, made by visiting them.
std::vector<std::string> cellLines(Workbook& workbook) {
  std::vector<std::string> lines;
  for (const auto& sheet : sheetsByName(workbook)) {
    sheet->visitCells([&](const SheetCell& cell) {
      std::string line = sheet->name() + " " + std::to_string(cell.row) + " " + std::to_string(cell.column) + " ";
      // Text is written out; other content appears as the index of its variant alternative, which
      // tells its kind and not its value. A cell without content leaves the line ending after its
      // column.
      if (const auto* text = cell.content ? std::get_if<TextContent>(&*cell.content) : nullptr)
        line += text->value.toString();
      else if (cell.content)
        line += std::to_string(cell.content->index());
      lines.push_back(line);
    });
  }
  return lines;
}

// A Workbook stream whose sectors do not lie one after another is read in
// place, records that cross from one run of sectors into the next as
// well, and reads as the same stream laid out in order.
TEST(DecodeXlsWorkbook, AStreamWhoseSectorsLieOutOfOrder) {
  std::string records;
  // The row % 41 padding varies the record lengths, so that sector boundaries fall at different
  // places inside the records.
  for (unsigned row = 0; row < 120; ++row)
    records += labelRecord(row, 0, "row " + std::to_string(row) + std::string(row % 41, 'x')) +
               numberRecord(row, 1, row * 0.5) + labelSstRecord(row, 2, row % 2);
  const std::string stream =
      workbookStream(sstRecord({"even", "odd"}), {{"One", records}, {"Two", labelRecord(3, 3, "two")}});
  BuiltCfb built = buildCfb({.entries = {{"Workbook", stream}}});
  // Sectors 1 and 2, 3 and 4 ... of the stream trade places, and so do
  // the links of its chain: every sector ends a run.
  const std::uint32_t start = built.startSectors.at("Workbook");
  // Rounds up to whole 512-byte sectors: 1000 bytes give 1511 / 512 = 2.
  const std::uint32_t sectors = static_cast<std::uint32_t>((stream.size() + 511) / 512);
  // More than 8 sectors also means more than 4096 bytes, the usual limit below which a compound
  // file keeps a stream in its mini stream, where the FAT links set below would not apply.
  ASSERT_GT(sectors, 8u);
  // Holds the physical sectors in the order the stream reads them. The first sector stays where it
  // is, because the directory entry points to it. With 10 sectors the offsets from start become 0,
  // 2, 1, 4, 3, 6, 5, 8, 7, 9.
  std::vector<std::uint32_t> order{start};
  for (std::uint32_t k = 1; k < sectors; k += 2) {
    // A last sector without a partner is not swapped; it is only added to the order.
    if (k + 1 < sectors) {
      std::swap_ranges(built.bytes.begin() + built.sectorOffset(start + k),
                       built.bytes.begin() + built.sectorOffset(start + k) + 512,
                       built.bytes.begin() + built.sectorOffset(start + k + 1));
      // After the swap the data of sector k lies at k + 1, so that place comes first in the chain.
      order.push_back(start + k + 1);
    }
    order.push_back(start + k);
  }
  // A FAT entry holds the number of the sector that follows, so relinking writes each sector's
  // successor in the new order.
  for (std::size_t i = 0; i + 1 < order.size(); ++i) built.setFatEntry(order[i], order[i + 1]);
  // The end mark has to move too: with 9 sectors the chain now ends at offset 7 and no longer at
  // 8.
  built.setFatEntry(order.back(), kEndOfChain);

  auto inOrder = decodeXlsWorkbook(xlsFile(stream));
  auto outOfOrder = decodeXlsWorkbook(built.bytes);
  std::vector<std::string> expected = cellLines(*inOrder);
  // 120 rows of three cells and the one cell of "Two" make 361 lines. This is an ASSERT because
  // the next check indexes into the list.
  ASSERT_EQ(expected.size(), 120u * 3 + 1);
  EXPECT_EQ(expected[3], "One 1 0 row 1x");
  EXPECT_EQ(cellLines(*outOfOrder), expected);
}

TEST(DecodeXlsWorkbook, SharedStringTableThatOverstatesItsCount) {
  // The SST announces 40 strings and holds 3, as some writers leave it;
  // every sheet's cells use only those.
  std::string sst =
      record(0x00FC, u32(40) + u32(40) + unicodeString("Name") + unicodeString("Team") + unicodeString("Ana"));
  std::string stream =
      workbookStream(sst, {{"Players", labelSstRecord(0, 0, 0) + labelSstRecord(0, 1, 1) + labelSstRecord(1, 0, 2)},
                           {"Teams", labelSstRecord(0, 0, 1) + labelSstRecord(1, 0, 40)}});
  auto workbook = decodeXlsWorkbook(xlsFile(stream));
  EXPECT_EQ(sheetNames(*workbook), (std::vector<std::string>{"Players", "Teams"}));
  EXPECT_EQ(workbook->findSheet("Players")->findCell(1, 0)->content, CellContent(TextContent{StyledText("Ana")}));
  EXPECT_EQ(firstCell(*workbook, "Teams"), CellContent(TextContent{StyledText("Team")}));
  // The announced indexes run from 0 to 39, so 40 is the first one outside them. Such a cell is
  // left out and the rest of the sheet is still read.
  EXPECT_EQ(workbook->findSheet("Teams")->findCell(1, 0), nullptr) << "past the announced count, as before";

  // A cell that points at an announced string the table does not hold.
  std::string missing = workbookStream(sst, {{"Players", labelSstRecord(0, 0, 3)}});
  // Index 3 is below the announced 40 but beyond the three strings present, so looking it up runs
  // off the end of the table. The workbook above decodes with the same table, so the shortfall
  // matters only once a cell needs one of the strings that are not there.
  try {
    decodeXlsWorkbook(xlsFile(missing));
    FAIL() << "no failure";
  } catch (const ExcelFormatException& error) {
    EXPECT_EQ(error.message(), "Truncated .xls string data.");
  }
}

TEST(DecodeXlsWorkbook, WorksheetsInOrderAndTheDefaultSheet) {
  // A chart sheet first, then a hidden and a visible worksheet; the 3-D
  // reference counts the chart sheet among the sheet indexes.
  std::string globals = record(0x01AE, u16(2) + u16(0x0401)) + record(0x0017, u16(1) + u16(0) + u16(2) + u16(2));
  // A 3-D cell reference: its first u16 picks entry 0 of the 0x0017 record, which spans sheets 2
  // to 2, then come row 0 and column 0. The two top bits, 0xC000, mark row and column as relative,
  // hence A1 without dollar signs.
  std::string ref3d = u8(0x3A) + u16(0) + u16(0) + u16(0xC000);
  // The numbers after the records are the visibility and the sheet type. Counting from 0 with the
  // chart included, sheet 2 is "Shown"; were the chart left out of the count, index 2 would lie
  // past the end.
  std::string stream = workbookStream(
      globals,
      {{"Chart", "", 0, 2}, {"Hidden", oneCellSheet("h"), 1, 0}, {"Shown", formulaRecord(0, 0, 1, ref3d), 0, 0}});
  auto workbook = decodeXlsWorkbook(xlsFile(stream));
  EXPECT_EQ(sheetNames(*workbook), (std::vector<std::string>{"Hidden", "Shown"}));
  // The default is the first worksheet with visibility 0, not simply the first one.
  EXPECT_EQ(workbook->defaultSheet, "Shown");
  EXPECT_EQ(std::get<FormulaContent>(*firstCell(*workbook, "Shown")).formula, "Shown!A1");
  EXPECT_TRUE(workbook->pendingSheets.empty());

  // The visibilities 1 and 2 both count as hidden, so no sheet qualifies and the default falls
  // back to the first worksheet.
  auto hiddenOnly = decodeXlsWorkbook(
      xlsFile(workbookStream("", {{"First", oneCellSheet("1"), 1, 0}, {"Second", oneCellSheet("2"), 2, 0}})));
  EXPECT_EQ(hiddenOnly->defaultSheet, "First");

  try {
    // Type 1 is not a worksheet, so nothing is left to read although the file does list a sheet.
    decodeXlsWorkbook(xlsFile(workbookStream("", {{"Macros", "", 0, 1}})));
    FAIL() << "no failure";
  } catch (const ExcelFormatException& error) {
    EXPECT_EQ(error.message(), "The .xls file contains no worksheets.");
    EXPECT_EQ(error.part(), "Workbook");
  }
}

TEST(DecodeXlsWorkbook, SheetNamesThatMeetTheBlankPackage) {
  // "__xls_import__" is the first choice for the placeholder, which therefore becomes
  // "___xls_import__". "Sheet1" is the name of the blank sheet and is free only because that sheet
  // is renamed first. The two "Twice" entries fill one worksheet, and the second, being empty,
  // must not clear the cell read for the first.
  auto workbook = decodeXlsWorkbook(xlsFile(workbookStream(
      "", {{"__xls_import__", oneCellSheet("a")}, {"Sheet1", ""}, {"Twice", oneCellSheet("b")}, {"Twice", ""}})));
  EXPECT_EQ(sheetNames(*workbook), (std::vector<std::string>{"__xls_import__", "Sheet1", "Twice"}));
  EXPECT_EQ(firstCell(*workbook, "__xls_import__"), CellContent(TextContent{StyledText("a")}));
  EXPECT_FALSE(workbook->findSheet("Sheet1")->hasCells());
  EXPECT_EQ(firstCell(*workbook, "Twice"), CellContent(TextContent{StyledText("b")}));
}

TEST(DecodeXlsWorkbook, TheBlankPackageLosesItsSheet) {
  auto workbook = decodeXlsWorkbook(xlsFile(workbookStream("", {{"Data", oneCellSheet("x")}})));
  XlsxReader& package = xlsxReaderOf(*workbook);
  EXPECT_FALSE(package.xmlParts.contains("xl/worksheets/sheet1.xml"));
  EXPECT_FALSE(package.archive.contains("xl/worksheets/sheet1.xml"));
  EXPECT_TRUE(package.archive.contains("xl/styles.xml"));
  EXPECT_TRUE(workbook->sheetPartPaths.empty());
  EXPECT_TRUE(package.sheetDataElements.empty());
  std::string relationships = writeXml(package.xmlParts.at("xl/_rels/workbook.xml.rels").document());
  // Both the type and the target of the sheet's relationship contain "worksheet", so its absence
  // shows that the whole entry is gone.
  EXPECT_EQ(relationships.find("worksheet"), std::string::npos);
  EXPECT_NE(relationships.find("styles.xml"), std::string::npos);
  std::string contentTypes = writeXml(package.xmlParts.at("[Content_Types].xml").document());
  EXPECT_EQ(contentTypes.find("sheet1.xml"), std::string::npos);
  pugi::xml_node sheets = firstDescendant(package.xmlParts.at("xl/workbook.xml").document(), "sheets");
  // The sheets element must survive without children. The ASSERT keeps an absent element from
  // passing the next check, since a null node has no first child either.
  ASSERT_TRUE(sheets);
  EXPECT_FALSE(sheets.first_child());
  EXPECT_EQ(workbook->mergeChangedSheets, std::vector<std::string>{});

  // The blank package's styles and theme are the workbook's.
  EXPECT_EQ(workbook->themeColors.size(), 12u);
  // Position 4 is accent1, after the two dark and two light colours.
  EXPECT_EQ(workbook->themeColors[4], "4285F4");
  EXPECT_EQ(workbook->findSheet("Data")->outlineSettings, OutlineSettings{});
}

// Decodes one file once and shares the workbook between the tests of this suite, which reach its
// sheets through const accessors so that no test affects another.
class RosterFixture : public ::testing::Test {
 protected:
  // release() passes ownership to the static pointer, so TearDownTestSuite has to delete it.
  static void SetUpTestSuite() { s_workbook = decodeXlsWorkbook(fixture("roster.xls")).release(); }
  static void TearDownTestSuite() { delete s_workbook; }

  const Worksheet& sheet(const std::string& name) const { return *s_workbook->findSheet(name); }
  std::optional<CellContent> at(const std::string& name, int row, int column) const {
    const SheetCell* cell = sheet(name).findCell(row, column);
    return cell ? cell->content : std::nullopt;
  }
  // The cell must have content, since the optional is dereferenced unchecked; std::get throws if
  // that content is not a formula.
  static std::string formulaAt(const std::optional<CellContent>& content) {
    return std::get<FormulaContent>(*content).formula;
  }

  static Workbook* s_workbook;
};

Workbook* RosterFixture::s_workbook = nullptr;

TEST_F(RosterFixture, SheetsAsWritten) {
  EXPECT_EQ(sheetNames(*s_workbook), (std::vector<std::string>{"Roster", "Season Totals", "Hidden"}));
  EXPECT_EQ(s_workbook->defaultSheet, "Roster");
}

TEST_F(RosterFixture, ValuesCellByCell) {
  auto text = [](const char* value) { return CellContent(TextContent{StyledText(value)}); };
  const std::vector<std::optional<CellContent>> header = {
      text("Name"), text("Number"), text("Height"), text("Joined"), text("Captain"), text("Dues"), text("Label")};
  for (int column = 0; column < 7; ++column) EXPECT_EQ(at("Roster", 0, column), header[column]) << column;

  struct Row {
    const char* name;
    std::int64_t number;
    CellContent height;
    DateContent joined;
    double dues;
  };
  // Ana's height is an integer and the others are decimals, because whole numbers are expected to
  // come back as integer content.
  const Row rows[] = {
      {"Zo\xC3\xAB \xC3\x85ngstr\xC3\xB6m", 7, DecimalContent{1.72}, {2020, 1, 1}, 25.5},
      {"\xC5\x81ukasz", 12, DecimalContent{1.8}, {2024, 2, 29}, 0},
      {"Bo", -3, DecimalContent{1.655}, {1999, 12, 31}, 1234567.25},
      {"Ana", 100000, IntegerContent{2}, {2023, 6, 15}, -40},
  };
  for (int i = 0; i < 4; ++i) {
    const Row& row = rows[i];
    // Row 0 holds the header, so person i is in row i + 1.
    int r = i + 1;
    EXPECT_EQ(at("Roster", r, 0), text(row.name));
    EXPECT_EQ(at("Roster", r, 1), CellContent(IntegerContent{row.number}));
    EXPECT_EQ(at("Roster", r, 2), row.height);
    EXPECT_EQ(at("Roster", r, 3), CellContent(row.joined));
    // Applies the same rule to the dues: 25.5 survives the round trip through an integer only as
    // 25 and so stays a decimal, while 0 and -40 become integers.
    CellContent dues = row.dues == static_cast<double>(static_cast<std::int64_t>(row.dues))
                           ? CellContent(IntegerContent{static_cast<std::int64_t>(row.dues)})
                           : CellContent(DecimalContent{row.dues});
    EXPECT_EQ(at("Roster", r, 5), dues);
    // Formulas count rows from 1, so the row with index 1 is expected to hold "B2*2+C2".
    std::string n = std::to_string(r + 1);
    EXPECT_EQ(formulaAt(at("Roster", r, 6)), "IF(E" + n + ",\"captain\",\"player\")");
    EXPECT_EQ(formulaAt(at("Roster", r, 7)), "B" + n + "*2+C" + n);
  }
  EXPECT_EQ(std::get<FormulaContent>(*at("Roster", 1, 6)).value, "captain");
  // The stored result for Bo: -3 * 2 + 1.655 = -4.345.
  EXPECT_EQ(std::get<FormulaContent>(*at("Roster", 3, 7)).value, "-4.345");

  EXPECT_EQ(formulaAt(at("Season Totals", 0, 1)), "COUNTA(Roster!A2:A5)");
  // The sum of the dues above: 25.5 + 0 + 1234567.25 - 40.
  EXPECT_EQ(std::get<FormulaContent>(*at("Season Totals", 1, 1)).value, "1234552.75");
  EXPECT_EQ(std::get<FormulaContent>(*at("Season Totals", 2, 1)).value, "#DIV/0!");
  EXPECT_EQ(at("Hidden", 0, 0), CellContent(IntegerContent{1}));
}

TEST_F(RosterFixture, FormatsMergesAndSizes) {
  const Worksheet& roster = sheet("Roster");
  EXPECT_TRUE(roster.findCell(0, 0)->format->bold);
  EXPECT_FALSE(roster.findCell(0, 1)->format->bold);
  EXPECT_EQ(roster.findCell(1, 5)->format->numberFormat.formatCode(), "0.00");
  EXPECT_EQ(roster.findCell(1, 3)->format->numberFormat.kind(), NumFormatKind::CustomDateTime);

  // The numbers are first row, first column, last row and last column, so rows 6 to 7 and columns
  // 0 to 2 are merged.
  EXPECT_EQ(roster.mergedRanges, (std::vector<MergedRange>{{6, 0, 7, 2}}));
  EXPECT_EQ(at("Roster", 6, 0), CellContent(TextContent{StyledText("Notes across three columns")}));
  EXPECT_EQ(roster.findCell(6, 0)->format->horizontalAlign, HorizontalAlign::Center);
  EXPECT_EQ(roster.findCell(6, 0)->format->textWrapping, TextWrapping::WrapText);
  // A position covered by the merge has no cell of its own; only the top left one exists.
  EXPECT_FALSE(roster.findCell(6, 1));
  EXPECT_EQ(roster.findCell(6, 3)->format->fillColor.hex(), "FFFFFF00");
  // This cell exists for its fill alone, so it has a format but no content.
  EXPECT_EQ(roster.findCell(6, 3)->content, std::nullopt);

  EXPECT_NEAR(roster.columnWidths.at(0), 24, 0.5);
  EXPECT_EQ(roster.rowHeights.at(6), 30);
}

TEST(GamesFixture, SharedFormulasBooleansDatesAndLongText) {
  auto workbook = decodeXlsWorkbook(fixture("games.xls"));
  const Worksheet& games = *workbook->findSheet("Games");
  // Every position asked for must hold a cell, as the pointer is dereferenced unchecked.
  auto at = [&](int row, int column) { return games.findCell(row, column)->content; };
  for (int r = 0; r < 40; ++r) {
    std::string n = std::to_string(r + 1);
    int row = r + 1;
    char team[16];
    std::snprintf(team, sizeof team, "Team %03d", row);
    EXPECT_EQ(at(r, 0), CellContent(TextContent{StyledText(team)}));
    EXPECT_EQ(at(r, 1), CellContent(IntegerContent{row % 7}));
    auto difference = std::get<FormulaContent>(*at(r, 3));
    // The relative references must follow the row of each cell, so row 5 reads "B5-C5".
    EXPECT_EQ(difference.formula, "B" + n + "-C" + n);
    EXPECT_EQ(difference.value, std::to_string(row % 7 - row % 5));
    // The absolute start $B$1 stays put while the end moves, as in "SUM($B$1:B5)".
    EXPECT_EQ(std::get<FormulaContent>(*at(r, 4)).formula, "SUM($B$1:B" + n + ")");
    EXPECT_EQ(std::get<FormulaContent>(*at(r, 5)).value, row % 2 ? "1" : "0");
    // The 1904 date system: serial 43831 + row counts from 1904-01-01.
    int day = 2 + row;
    // Row 1 is 3 January, row 29 is 31 January, and row 30 gives day 32, which becomes 1 February.
    EXPECT_EQ(at(r, 6), CellContent(DateContent{2024, 1 + (day > 31), day > 31 ? day - 31 : day})) << row;
  }
  // Index 4 is the fifth row, where the running sum is 1 + 2 + 3 + 4 + 5.
  EXPECT_EQ(std::get<FormulaContent>(*at(4, 4)).value, "15");
  EXPECT_EQ(at(41, 0), CellContent(TextContent{
                           StyledText("\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0 \xE5\x8C\x97\xE4\xBA\xAC")}));
  // A BIFF8 record holds at most 8224 bytes of data, so 9000 characters have to run on into a
  // CONTINUE record.
  EXPECT_EQ(at(41, 1), CellContent(TextContent{StyledText(std::string(9000, 'x'))}));
  // An error cell is written back as a formula giving the error.
  EXPECT_EQ(std::get<FormulaContent>(*at(41, 2)).value, "#N/A");
  EXPECT_EQ(std::get<FormulaContent>(*at(41, 3)).formula, "1/0");
  auto joined = std::get<FormulaContent>(*at(41, 4));
  EXPECT_EQ(joined.formula, "A42&\"!\"");
  EXPECT_EQ(joined.value, "\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0 \xE5\x8C\x97\xE4\xBA\xAC!");
}

}  // namespace
}  // namespace qv::spreadsheet
