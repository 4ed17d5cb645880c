/*
 * Builds workbook streams in memory record by record, reads them with readSheet and checks the
 * worksheet that results. SheetRead does the set-up: it reads the globals first, because the
 * sheet's cell records refer to XFs and strings by index, and keeps the offset found there for
 * read(). The tests cover numbers and dates, other cells, merges, rows and columns, chart
 * substreams, formulas, and offsets that do not lead to a sheet. Expected values follow from the
 * bytes, so a change to a record's fields changes the cell it should give.
 */
#include "spreadsheet/xls/xls_sheet.h"

#include "spreadsheet/formula/number_format_error.h"
#include "spreadsheet/model/spreadsheet_exception.h"
#include "spreadsheet/xls/biff_test_builder.h"
#include "spreadsheet/xls/workbook_globals.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace qv::spreadsheet {
namespace {

using namespace testing;

// Globals with two fonts and XFs: 0 default, 1 date (format 14), 2 time
// (format 20), 3 bold, 4 an unknown format index; then one sheet "S".
std::string standardGlobals(const std::string& more = "") {
  // The extra records go last, after the SST, so a test can add a workbook setting such as the
  // date system without shifting the XF or string indexes.
  return fontRecord("Arial") + fontRecord("Arial", 200, true) + xfRecord({}) + xfRecord({.format = 14}) +
         xfRecord({.format = 20}) + xfRecord({.font = 1}) + xfRecord({.format = 200}) + sstRecord({"zero", "one"}) +
         more;
}

// Owns everything one read needs. The reader is constructed from the stream and the workbook, and
// members are initialised in the order of their declaration, so both must stay declared before it.
struct SheetRead {
  SheetRead(const std::string& records, const std::string& globals = standardGlobals())
      : stream(workbookStream(globals, {{"S", records}})), reader(stream, workbook) {
    // Globals start at offset 0. Reading them yields the list of sheets, and at(0) throws if that
    // list came out empty.
    BiffCursor cursor{stream, 0};
    offset = readGlobals(reader, cursor).at(0).streamOffset;
    sheet = &ensureWorksheet(workbook, "S");
  }
  // Kept apart from the constructor so that a test can change the offset first, or read again with
  // another one.
  SheetRead& read() {
    readSheet(reader, *sheet, offset);
    return *this;
  }
  // Gives nullopt both for a missing cell and for a cell that holds a format but no content; has()
  // tells the two apart.
  std::optional<CellContent> at(int row, int column) const {
    const SheetCell* cell = sheet->findCell(row, column);
    return cell ? cell->content : std::nullopt;
  }
  bool has(int row, int column) const { return sheet->findCell(row, column) != nullptr; }

  std::string stream;
  Workbook workbook;
  XlsReader reader;
  std::uint32_t offset = 0;
  Worksheet* sheet = nullptr;
};

// Reads a sheet of a single record, which has to describe the cell in row 0, column 0, as no other
// cell is looked up.
std::optional<CellContent> only(const std::string& record, const std::string& globals = standardGlobals()) {
  SheetRead read(record, globals);
  read.read();
  return read.at(0, 0);
}

TEST(XlsSheetNumbers, ReadLikeXlsxNumberCells) {
  EXPECT_EQ(only(numberRecord(0, 0, 2.5)), CellContent(DecimalContent{2.5}));
  EXPECT_EQ(only(numberRecord(0, 0, 3.0)), CellContent(IntegerContent{3}));
  // Above 2^53, yet still a whole number that fits 64 bits, so it stays an integer.
  EXPECT_EQ(only(numberRecord(0, 0, 1e16)), CellContent(IntegerContent{10'000'000'000'000'000}));
  EXPECT_EQ(only(numberRecord(0, 0, 1e-7)), CellContent(DecimalContent{1e-7}));
  EXPECT_EQ(only(numberRecord(0, 0, 1e20)), CellContent(DecimalContent{1e20})) << "too large for a whole number";
  // The two low bits of an RK value are flags: bit 0 divides by 100, bit 1 marks an integer in the
  // upper 30 bits. 0x0B is 1011 in binary, so the integer is 2 and the result 2 / 100 = 0.02.
  EXPECT_EQ(only(rkRecord(0, 0, 0x0000000B)), CellContent(DecimalContent{0.02}));
  // The integer flag alone is set, and the upper 30 bits are all ones. The shift has to keep the
  // sign to give -1.
  EXPECT_EQ(only(rkRecord(0, 0, 0xFFFFFFFE)), CellContent(IntegerContent{-1}));
  // XF 3 is bold with no number format, so the content is the same as with XF 0.
  EXPECT_EQ(only(numberRecord(0, 0, 2.5, 3)), CellContent(DecimalContent{2.5}));

  EXPECT_THROW(only(numberRecord(0, 0, std::nan(""))), NumberFormatError);
  // With both flags clear the bits are the top of a double, and 0x7FF00000 there is infinity.
  EXPECT_THROW(only(rkRecord(0, 0, 0x7FF00000)), NumberFormatError) << "an infinite RK value";
  // Three bytes follow the cell head where a double needs eight.
  EXPECT_THROW(only(record(0x0203, cellHead(0, 0, 0) + "abc")), ExcelFormatException);
}

TEST(XlsSheetNumbers, DatesAndTheDateSystem) {
  // Record 0x0022 with the value 1 switches the workbook to the 1904 date system.
  const std::string date1904 = standardGlobals(record(0x0022, u16(1)));
  EXPECT_EQ(only(numberRecord(0, 0, 43831, 1)), CellContent(DateContent{2020, 1, 1}));
  // The 1904 system starts 1462 days later, so serial 43831 moves from 1 January 2020 to 2 January
  // 2024.
  EXPECT_EQ(only(numberRecord(0, 0, 43831, 1), date1904), CellContent(DateContent{2024, 1, 2}));
  // Half a day is noon; a time without a date is the same in either date system.
  EXPECT_EQ(only(numberRecord(0, 0, 0.5, 2), date1904), CellContent(TimeContent{12, 0, 0, 0, 0}));
  EXPECT_EQ(only(numberRecord(0, 0, 43831, 4)), CellContent(IntegerContent{43831})) << "unknown format reads as 0";
  // A number past the largest serial in a date cell stays a number.
  EXPECT_EQ(only(numberRecord(0, 0, 4102444800.0, 1)), CellContent(IntegerContent{4'102'444'800}));
  EXPECT_EQ(only(numberRecord(0, 0, 2.5e12, 2)), CellContent(IntegerContent{2'500'000'000'000}));
}

TEST(XlsSheetCells, TextBooleansErrorsAndBlanks) {
  // The string table has two entries, so index 2 is out of range: with XF 0 that leaves no cell,
  // with the bold XF 3 an empty cell that carries the format. Columns end at 255, so the label in
  // column 256 is dropped. Record 0x00BE lists one XF per column from 254 on, here 3, 0 and 3, the
  // last of them again for column 256.
  SheetRead read(labelSstRecord(0, 0, 1) + labelSstRecord(0, 1, 2) + labelSstRecord(0, 2, 2, 3) +
                 labelRecord(1, 0, "plain") + labelRecord(1, 256, "dropped") + boolErrRecord(2, 0, 0x2A, true) +
                 boolErrRecord(2, 1, 0x10, true) + boolErrRecord(2, 2, 2, false) + blankRecord(3, 0, 0) +
                 blankRecord(3, 1, 3) + record(0x00BE, u16(4) + u16(254) + u16(3) + u16(0) + u16(3) + u16(256)));
  read.read();
  EXPECT_EQ(read.at(0, 0), CellContent(TextContent{StyledText("one")}));
  EXPECT_FALSE(read.has(0, 1));
  EXPECT_TRUE(read.has(0, 2));
  EXPECT_EQ(read.at(0, 2), std::nullopt);
  EXPECT_EQ(read.at(1, 0), CellContent(TextContent{StyledText("plain")}));
  EXPECT_EQ(read.at(2, 0), CellContent(ErrorContent{"#N/A"}));
  // 0x10 is not an error code of the format and reads as #N/A too.
  EXPECT_EQ(read.at(2, 1), CellContent(ErrorContent{"#N/A"}));
  // Any byte other than zero counts as true, here 2.
  EXPECT_EQ(read.at(2, 2), CellContent(BooleanContent{true}));
  EXPECT_FALSE(read.has(3, 0));
  EXPECT_TRUE(read.has(3, 1));
  EXPECT_TRUE(read.has(4, 254));
  // Column 255 has XF 0, and a blank cell with nothing to show is not made.
  EXPECT_FALSE(read.has(4, 255));
  // One cell in row 0 with text and one without, one in row 1, three in row 2, and one each in
  // rows 3 and 4.
  EXPECT_EQ(read.sheet->cellCount(), 8u);
}

TEST(XlsSheetCells, MulRkAndShortMultipleRecords) {
  // Each pair is an XF index and an RK value. 0x0A has the integer flag and holds 2, 0x3FF00000 is
  // the top half of the double 1.0, and 0x0B is 2 / 100.
  std::string pairs = u16(0) + u32(0x0000000A) + u16(0) + u32(0x3FF00000) + u16(0) + u32(0x0000000B);
  // The first record covers row 5, columns 2 to 4. The others are too short to hold a single
  // entry; they must add no cells and must not fail the read.
  SheetRead read(record(0x00BD, u16(5) + u16(2) + pairs + u16(4)) + record(0x00BD, "abcd") + record(0x00BD, "abcde") +
                 record(0x00BE, "abcd") + record(0x00BE, u8(1)));
  read.read();
  EXPECT_EQ(read.at(5, 2), CellContent(IntegerContent{2}));
  EXPECT_EQ(read.at(5, 3), CellContent(IntegerContent{1}));
  EXPECT_EQ(read.at(5, 4), CellContent(DecimalContent{0.02}));
  EXPECT_EQ(read.sheet->cellCount(), 3u);
}

TEST(XlsSheetLayout, MergesClearCoveredCells) {
  // The record holds a count and then, per range, first row, last row, first column, last column.
  // MergedRange below takes both first values before both last ones.
  auto merge = [](std::vector<std::array<unsigned, 4>> ranges) {
    std::string data = u16(static_cast<unsigned>(ranges.size()));
    for (auto& r : ranges) data += u16(r[0]) + u16(r[1]) + u16(r[2]) + u16(r[3]);
    return record(0x00E5, data);
  };
  std::string cells;
  for (unsigned row = 0; row < 3; ++row)
    for (unsigned column = 0; column < 3; ++column) cells += numberRecord(row, column, row * 10 + column, 3);
  // Of the four ranges one survives: the single cell is no merge, the repeated A1:C2 counts once,
  // and the range reaching column 300 is dropped whole rather than cut at column 255. Row 2
  // therefore keeps its cells.
  SheetRead read(cells + merge({{0, 0, 0, 0}, {0, 1, 0, 2}, {0, 1, 0, 2}, {2, 2, 0, 300}}) + numberRecord(1, 1, 99));
  read.read();
  ASSERT_EQ(read.sheet->mergedRanges.size(), 1u);
  EXPECT_EQ(read.sheet->mergedRanges[0], (MergedRange{0, 0, 1, 2}));
  EXPECT_EQ(read.sheet->mergedRefs.size(), 1u);
  EXPECT_TRUE(read.sheet->mergedRefs.contains("A1:C2"));
  EXPECT_EQ(read.workbook.mergeChangedSheets, std::vector<std::string>{"S"});
  for (int column : {1, 2}) EXPECT_FALSE(read.has(0, column));
  for (int column : {0, 1, 2}) EXPECT_FALSE(read.has(1, column));
  // The cell after the merge went to the range's top-left cell.
  EXPECT_EQ(read.at(0, 0), CellContent(IntegerContent{99}));
  EXPECT_EQ(read.at(2, 2), CellContent(IntegerContent{22}));
  // A1 and the three cells of row 2, which no accepted range covers.
  EXPECT_EQ(read.sheet->cellCount(), 4u);
}

TEST(XlsSheetLayout, RowsAndColumns) {
  // Heights are in twips, 300 being 15 points. Flag 0x40 says the height was set by hand, 0x20
  // hides the row.
  auto row = [](unsigned index, unsigned height, unsigned flags) {
    return record(0x0208, u16(index) + u16(0) + u16(0) + u16(height) + u16(0) + u16(0) + u16(flags) + u16(0));
  };
  // Widths are in 1/256 of a character, so 2560 is 10 and 512 is 2. Flag 1 hides the columns.
  auto columns = [](unsigned first, unsigned last, unsigned width, unsigned flags) {
    return record(0x007D, u16(first) + u16(last) + u16(width) + u16(0) + u16(flags) + u16(0));
  };
  // Row 1 has the high bit of its height set (0x812C is 0x8000 + 300), which marks a default
  // height, so none is stored in spite of flag 0x40. Row 2 lacks that flag and is merely hidden.
  SheetRead read(row(0, 300, 0x40) + row(1, 0x812C, 0x40) + row(2, 300, 0x20) + columns(2, 300, 2560, 0) +
                 columns(0, 0, 512, 1));
  read.read();
  EXPECT_EQ(read.sheet->rowHeights, (std::map<int, double>{{0, 15.0}}));
  EXPECT_EQ(read.sheet->hiddenRows, std::set<int>{2});
  // Columns 2 to 255, as the range to 300 is cut at the last column, make 254; column 0 is the
  // other one.
  EXPECT_EQ(read.sheet->columnWidths.size(), 255u);
  EXPECT_EQ(read.sheet->columnWidths.at(2), 10.0);
  EXPECT_EQ(read.sheet->columnWidths.at(255), 10.0);
  EXPECT_EQ(read.sheet->columnWidths.at(0), 2.0);
  EXPECT_EQ(read.sheet->hiddenColumns, std::set<int>{0});
}

TEST(XlsSheetLayout, EmbeddedChartSubstreamsArePassedOver) {
  // A chart's substream inside the sheet's: its cached series values are
  // NUMBER and LABEL records, and one more substream may sit inside it.
  std::string chart = bofRecord(0x0600, 0x0020) + record(0x1002, std::string(16, '\0')) + numberRecord(0, 0, 1) +
                      numberRecord(4, 1, 2) + labelRecord(5, 0, "series") + bofRecord(0x0600, 0x0020) +
                      numberRecord(6, 0, 3) + eofRecord() + numberRecord(7, 0, 4) + eofRecord();
  // Rows 1 to 2 and columns 0 to 1, clear of the header cell.
  std::string merge = record(0x00E5, u16(1) + u16(1) + u16(2) + u16(0) + u16(1));
  SheetRead read(labelRecord(0, 0, "Header") + chart + numberRecord(1, 0, 10) + merge);
  read.read();
  EXPECT_EQ(read.at(0, 0), CellContent(TextContent{StyledText("Header")}));
  // The chart's number for row 7 follows the inner EOF, so skipping must count nested BOF records;
  // stopping at the first EOF would let that number in as a cell.
  EXPECT_EQ(read.at(1, 0), CellContent(IntegerContent{10}));
  EXPECT_EQ(read.sheet->cellCount(), 2u);
  ASSERT_EQ(read.sheet->mergedRanges.size(), 1u) << "records after the chart are still read";
  EXPECT_EQ(read.sheet->mergedRanges[0], (MergedRange{1, 0, 2, 1}));

  // A chart the stream ends inside (the sheet's EOF closes the chart) ends
  // the sheet, keeping what came before.
  SheetRead cut(labelRecord(0, 0, "Header") + bofRecord(0x0600, 0x0020) + numberRecord(3, 0, 1));
  cut.read();
  EXPECT_EQ(cut.sheet->cellCount(), 1u);
}

TEST(XlsSheetFormulas, CachedResultsAndFollowingRecords) {
  // Tokens in postfix order: integer 1, integer 2, add.
  const std::string onePlusTwo = u8(0x1E) + u16(1) + u8(0x1E) + u16(2) + u8(0x03);
  // The third argument is the kind of cached result: 0 text in a STRING record that follows, 1
  // boolean, 2 error, 3 empty. The first formula finds its STRING behind a shared formula record.
  // The second is followed by a LABEL instead, so it gets no value, and the LABEL must still be
  // read as a cell. The formulas in row 3 have no tokens, or tokens that give no text.
  SheetRead read(formulaRecordWithResult(0, 0, 0, 0, onePlusTwo) + sharedFormulaRecord(5, 6, 0, 0, u8(0x1E) + u16(5)) +
                 stringRecord("text") + formulaRecordWithResult(1, 0, 0, 0, onePlusTwo) + labelRecord(1, 1, "after") +
                 formulaRecordWithResult(2, 0, 1, 1, onePlusTwo) + formulaRecordWithResult(2, 1, 2, 0x07, onePlusTwo) +
                 formulaRecordWithResult(2, 2, 3, 0, onePlusTwo) + formulaRecord(3, 0, 4.0, "") +
                 formulaRecordWithResult(3, 1, 1, 0, "") + formulaRecord(3, 2, 4.0, u8(0x41) + u16(4)) +
                 formulaRecord(5, 0, 7, tExp(5, 0)) + formulaRecord(6, 0, 8, tExp(5, 0)));
  read.read();
  auto formula = [&](int row, int column) { return std::get<FormulaContent>(*read.at(row, column)); };
  EXPECT_EQ(formula(0, 0).formula, "1+2");
  EXPECT_EQ(formula(0, 0).value, "text");
  EXPECT_EQ(formula(1, 0).value, std::nullopt);
  EXPECT_EQ(read.at(1, 1), CellContent(TextContent{StyledText("after")}));
  EXPECT_EQ(formula(2, 0).value, "1");
  EXPECT_EQ(formula(2, 1).value, "#DIV/0!");
  EXPECT_EQ(formula(2, 2).value, std::nullopt);
  // Without formula text the cached result is the content.
  EXPECT_EQ(read.at(3, 0), CellContent(IntegerContent{4}));
  EXPECT_EQ(read.at(3, 1), CellContent(BooleanContent{false}));
  EXPECT_EQ(read.at(3, 2), CellContent(IntegerContent{4}));
  // The SHRFMLA read while looking for the STRING serves the later cells.
  EXPECT_EQ(formula(5, 0).formula, "5");
  EXPECT_EQ(formula(6, 0).value, "8");
}

TEST(XlsSheetFormulas, SharedAndArrayBodies) {
  // B1 = A1*2 shared down B1:B3, written relative to each cell.
  std::string body = u8(0x2C) + u16(0) + u16(0xFFFF) + u8(0x1E) + u16(2) + u8(0x05);
  // An area over rows 0 to 1. The first column field, 0xC000, marks its row and column as relative
  // and the second, 0, as absolute, hence A1:$A$2.
  std::string arrayBody = u8(0x25) + u16(0) + u16(1) + u16(0xC000) + u16(0);
  // The last record claims 50 bytes of tokens and has none, so the cell pointing at row 7, column
  // 7 finds no body.
  SheetRead read(
      formulaRecord(0, 1, 2, tExp(0, 1)) + sharedFormulaRecord(0, 2, 1, 1, body) + formulaRecord(1, 1, 4, tExp(0, 1)) +
      formulaRecord(2, 1, 6, tExp(0, 1)) + formulaRecord(0, 3, 1, tExp(0, 3)) + arrayRecord(0, 1, 3, 3, arrayBody) +
      formulaRecord(4, 0, 9, tExp(7, 7)) + record(0x04BC, u16(7) + u16(7) + u8(7) + u8(7) + u16(0) + u16(50)));
  read.read();
  auto formula = [&](int row, int column) { return std::get<FormulaContent>(*read.at(row, column)).formula; };
  EXPECT_EQ(formula(0, 1), "A1*2");
  EXPECT_EQ(formula(1, 1), "A2*2");
  EXPECT_EQ(formula(2, 1), "A3*2");
  EXPECT_EQ(formula(0, 3), "A1:$A$2");
  // A tExp whose anchor has no usable body keeps its cached number.
  EXPECT_EQ(read.at(4, 0), CellContent(IntegerContent{9}));
  // Both lists belong to one sheet and must be empty at its end, or a later sheet read by the same
  // reader could pick up these bodies.
  EXPECT_TRUE(read.reader.pendingFormulas.empty());
  EXPECT_TRUE(read.reader.sharedBodies.empty());
}

// A shared formula is kept once and written for each cell as it is read:
// visiting the cells, making them, or making them in the middle of the
// read (a cell out of order) all give every cell its own text and value.
TEST(XlsSheetFormulas, SharedFormulaCellsReadAlikeWhicheverWayTheyAreMade) {
  std::string body = u8(0x2C) + u16(0) + u16(0xFFFF) + u8(0x1E) + u16(2) + u8(0x05);
  // B2 has the value 4.5, so a value computed from a pattern or copied from a neighbour would
  // show.
  std::string head =
      formulaRecord(0, 1, 2, tExp(0, 1)) + sharedFormulaRecord(0, 3, 1, 1, body) + formulaRecord(1, 1, 4.5, tExp(0, 1));
  std::string tail = formulaRecord(2, 1, 6, tExp(0, 1)) + formulaRecord(3, 1, 8, tExp(0, 1));
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"A1*2", "2"}, {"A2*2", "4.5"}, {"A3*2", "6"}, {"A4*2", "8"}};
  auto formulasOf = [](const Worksheet& sheet) {
    std::vector<std::pair<std::string, std::string>> formulas;
    // Skips cells without content or with other content, such as the number at A1. A missing value
    // becomes "none" so that it fails the comparison.
    sheet.visitCells([&](const SheetCell& cell) {
      if (const auto* formula = cell.content ? std::get_if<FormulaContent>(&*cell.content) : nullptr)
        formulas.emplace_back(formula->formula, formula->value.value_or("none"));
    });
    return formulas;
  };

  // Visits before any lookup by position, so the cells are seen as the read left them; the lookup
  // afterwards must agree.
  SheetRead visited(head + tail);
  visited.read();
  EXPECT_EQ(formulasOf(*visited.sheet), expected);
  EXPECT_EQ(std::get<FormulaContent>(*visited.at(3, 1)).formula, "A4*2");

  // The number at A1 comes after B2: the cells are made there.
  SheetRead outOfOrder(head + numberRecord(0, 0, 1) + tail);
  outOfOrder.read();
  EXPECT_EQ(formulasOf(*outOfOrder.sheet), expected);
  EXPECT_EQ(outOfOrder.at(0, 0), CellContent(IntegerContent{1}));
}

// A shared formula cell that a later record at its place replaces, or
// that a merged range covers, is written out at the sheet's end as every
// formula cell waiting for its body was: the formula takes its place back,
// and one inside a merged range goes to the range's top-left cell.
TEST(XlsSheetFormulas, SharedFormulaCellsReplacedOrMergedAreWrittenAtTheEnd) {
  std::string body = u8(0x2C) + u16(0) + u16(0xFFFF) + u8(0x1E) + u16(2) + u8(0x05);
  std::string formulas =
      formulaRecord(0, 1, 2, tExp(0, 1)) + sharedFormulaRecord(0, 1, 1, 1, body) + formulaRecord(1, 1, 4, tExp(0, 1));

  SheetRead replaced(formulas + numberRecord(1, 1, 7));
  replaced.read();
  EXPECT_EQ(std::get<FormulaContent>(*replaced.at(1, 1)).formula, "A2*2");

  // The merge covers B1:B2. B2's formula moves to B1 and takes the place of B1's own, keeping the
  // text written for B2.
  SheetRead merged(formulas + record(0x00E5, u16(1) + u16(0) + u16(1) + u16(1) + u16(1)));
  merged.read();
  EXPECT_EQ(std::get<FormulaContent>(*merged.at(0, 1)).formula, "A2*2");
  EXPECT_FALSE(merged.has(1, 1));
}

TEST(XlsSheetBounds, OffsetsOutsideOrAtNoBof) {
  SheetRead read(labelRecord(0, 0, "x"));
  // A BOF record here takes 20 bytes, 4 of header and 16 of data.
  read.offset += 20;  // the LABEL record, not the BOF
  read.read();
  EXPECT_FALSE(read.sheet->hasCells());

  // An offset equal to the stream's size is already outside it.
  read.offset = static_cast<std::uint32_t>(read.stream.size());
  try {
    read.read();
    FAIL() << "no failure";
  } catch (const ExcelFormatException& error) {
    EXPECT_EQ(error.message(), "Sheet \"S\" points outside the Workbook stream.");
    EXPECT_EQ(error.part(), "Workbook");
  }
}

}  // namespace
}  // namespace qv::spreadsheet
