/*
 * Checks that reading plain cells and row starts straight from the text gives the same results as
 * the slower readings. The first two tests go through the whole scan: sheetDataPieces builds sheet
 * data from a list of markups, PiecesSource hands it over piece by piece, scanned stores it in a
 * sheet and lists the outcome as strings, and expectCutsScanAsWhole compares the uncut text with
 * cut ones. The other tests call readPlainCell, readUsualCell and readPlainRowStart directly,
 * comparing one reading with another or checking what is taken and what is refused. The markup
 * structs hold views, so each text has to outlive the checks made on its fields.
 */
#include "spreadsheet/xlsx/plain_sheet_markup.h"
#include "spreadsheet/model/workbook.h"
#include "spreadsheet/xlsx/decode_workbook.h"
#include "spreadsheet/xlsx/sheet_data_scan.h"
#include "spreadsheet/xlsx/test_package.h"
#include "spreadsheet/xlsx/xlsx_reader.h"
#include "spreadsheet/xml/xml_tokenizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <type_traits>
#include <variant>

namespace qv::spreadsheet {
namespace {

using testing::sharedStringsXml;
using testing::TestPackage;
using testing::worksheetXml;

// The tokenizer reads on once it holds this much; a piece boundary further
// on cuts whatever markup it falls in.
constexpr std::size_t kGathered = 4096;

// The sheet data in the pieces given.
class PiecesSource : public XmlTextSource {
 public:
  // Takes the pieces over, since the views next hands out point into them and are valid only while
  // this source lives.
  explicit PiecesSource(std::vector<std::string> pieces) : m_pieces(std::move(pieces)) {}
  // The std::string converts to a view of the stored piece, so nothing is copied. After the last
  // piece each call gives an empty view. sheetDataPieces makes no empty piece, so an empty view
  // from here comes only after the last one.
  std::string_view next() override { return m_next < m_pieces.size() ? m_pieces[m_next++] : std::string_view(); }

 private:
  std::vector<std::string> m_pieces;
  // Index of the piece to hand out next; it stops at m_pieces.size(), so further calls stay in
  // range.
  std::size_t m_next = 0;
};

// The sheet data element of the markups, each after a gathering's worth of
// blanks, in one piece or with each markup cut after its first cut bytes.
// Markups that begin no row of their own lie in row 1.
std::vector<std::string> sheetDataPieces(const std::vector<std::string>& markups, std::size_t cut) {
  // Only the first markup decides: a case that starts with a row must bring all the rows it needs,
  // and one that starts with a cell is wrapped in row 1 as a whole. The list must not be empty, as
  // front() needs an element.
  const bool inRowOne = !markups.front().starts_with("<row");
  std::vector<std::string> pieces{inRowOne ? "<sheetData><row r=\"1\">" : "<sheetData>"};
  for (const std::string& markup : markups) {
    // The blanks and the head of this markup join the piece that holds the tail of the one before,
    // so a piece boundary falls only inside a markup, not between two. With cut 3, <c r="A1"/>
    // ends one piece with "<c " and starts the next with r="A1"/>.
    pieces.back() += std::string(kGathered, ' ') + markup.substr(0, cut);
    // A markup no longer than cut is left whole, as substr stops at its end and no piece is added.
    // The test also keeps empty pieces out of the list.
    if (cut < markup.size()) pieces.push_back(markup.substr(cut));
  }
  // Closes what the first piece opened, by the same flag, so the wrapping adds no mismatched tag
  // of its own and a failure can only come from the markups.
  pieces.back() += inRowOne ? "</row></sheetData>" : "</sheetData>";
  return pieces;
}

std::string describe(const CellContent& content) {
  // The branches have to be if constexpr: the lambda is instantiated for each alternative of the
  // content, and the members formula and error need not exist in the others. The prefixes keep a
  // formula or an error from reading the same as a text with the same characters.
  return std::visit(
      [](const auto& value) -> std::string {
        using Kind = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<Kind, FormulaContent>)
          return "formula " + value.formula + " = " + value.value.value_or("none");
        else if constexpr (std::is_same_v<Kind, ErrorContent>)
          return "error " + value.error;
        else
          return toString(value);
      },
      content);
}

// Every stored cell and style index, and the failure that ended the scan.
std::vector<std::string> scanned(Workbook& workbook, const std::string& sheetName, std::vector<std::string> pieces) {
  // Callers pass a new name for each scan, so that cells and row records of an earlier one do not
  // show up in this outcome.
  Worksheet& sheet = ensureWorksheet(workbook, sheetName);
  std::vector<std::string> outcome;
  try {
    PiecesSource source(std::move(pieces));
    scanSheetData(xlsxReaderOf(workbook), sheet, source, "xl/worksheets/sheet1.xml");
  } catch (const std::exception& error) {
    // The message becomes part of the outcome instead of ending the test, and what was stored
    // before the failure is still listed after it. Two scans therefore agree only if they fail
    // with the same message and leave the same cells behind.
    outcome.push_back(std::string("failed: ") + error.what());
  }
  // Looked up after the scan, so that an entry made during it is seen. A sheet without an entry
  // gives a null pointer, and its cells are then listed with style none; at() alone would throw
  // for it.
  const CellStyleIndexes* styles =
      workbook.cellStyleIndexes.contains(sheetName) ? &workbook.cellStyleIndexes.at(sheetName) : nullptr;
  sheet.visitCells([&](const SheetCell& cell) {
    // The stored style index is listed beside the number format code, so two indexes that lead to
    // the same format still count as different.
    std::optional<int> style = styles ? styles->find(cell.row, cell.column) : std::nullopt;
    outcome.push_back(std::to_string(cell.row) + "," + std::to_string(cell.column) + ": " +
                      (cell.content ? describe(*cell.content) : "empty") + " as " +
                      (cell.format ? cell.format->numberFormat.formatCode() : "no format") + " style " +
                      (style ? std::to_string(*style) : "none"));
  });
  // What the row start tags leave behind is listed too. Without it, a row attribute lost at a cut
  // would go unnoticed as long as the cells were right.
  for (int row : sheet.hiddenRows) outcome.push_back("hidden row " + std::to_string(row));
  for (int row : sheet.collapsedRows) outcome.push_back("collapsed row " + std::to_string(row));
  for (const auto& [row, level] : sheet.rowOutlineLevels)
    outcome.push_back("row " + std::to_string(row) + " level " + std::to_string(level));
  for (const auto& [row, height] : sheet.rowHeights)
    outcome.push_back("row " + std::to_string(row) + " height " + std::to_string(height));
  return outcome;
}

// Each case's markups scanned whole and cut at every step-th place in turn
// give the same cells, rows, formats and failures.
void expectCutsScanAsWhole(const std::vector<std::vector<std::string>>& cases, std::size_t step) {
  // One workbook serves all the scans. Its two shared strings give the indexes 0 and 1 a text,
  // while an index of 2, which one of the cases uses, lies past the end.
  auto workbook =
      decodeWorkbook(TestPackage()
                         .sheet("S", worksheetXml(""))
                         .part("xl/sharedStrings.xml", sharedStringsXml("<si><t>a</t></si><si><t>b</t></si>"))
                         .build());
  // Numbers the sheets W1, W2 and so on across all cases and cuts, which gives each scan a sheet
  // of its own.
  int sheets = 0;
  for (const std::vector<std::string>& markups : cases) {
    SCOPED_TRACE(markups.front() + markups.back());
    // The longest markup serves twice: as a cut it leaves every markup whole, and it bounds the
    // cuts worth trying.
    std::size_t longest = 0;
    for (const std::string& markup : markups) longest = std::max(longest, markup.size());
    // No markup is longer than this cut, so the sheet data comes as a single piece. Its outcome is
    // the expectation for the cuts below; no values are written down in the cases.
    const std::vector<std::string> whole =
        scanned(*workbook, "W" + std::to_string(++sheets), sheetDataPieces(markups, longest));
    // Starts at 1 and stays below the longest size, so at least one markup is cut each time.
    // Shorter ones are whole again once the cut passes their end: at cut 30 a markup of 22 bytes
    // is not split.
    for (std::size_t cut = 1; cut < longest; cut += step) {
      SCOPED_TRACE(cut);
      EXPECT_EQ(scanned(*workbook, "W" + std::to_string(++sheets), sheetDataPieces(markups, cut)), whole);
    }
  }
}

// Each case's markups read straight from the text and, cut at each place in
// turn, through the events: the cells, rows, formats and failures are the
// same.
TEST(PlainSheetMarkupTest, CellsAndRowsReadFromTheTextAsThroughTheEvents) {
  // Each inner list is one sheet. An exception ends the scan, so broken markup mostly stands in a
  // short list after a good cell or row, and the outcome then shows both what was stored and the
  // failure. Other lists mix plain forms with ones the straight readings refuse: comments, CDATA,
  // prefixed names, character references, blanks inside end tags. The row with attributes a to h
  // and then r has nine, one more than PlainRowMarkup::kMostAttributes, so readPlainRowStart gives
  // it up at the ninth.
  const std::vector<std::vector<std::string>> cases = {
      {"<row r=\"1\">", "<c r=\"A1\"><v>2</v></c>", "<c r=\"B1\" s=\"4\"><v>2.5</v></c>",
       "<c s='1' t=\"n\" r='C1'><v>45000.75</v></c>", "<c r=\"D1\" s=\"2\"><v>0.25</v></c>",
       "<c t=\"s\" r=\"E1\"><v>1</v></c>", "<c r=\"F1\" t=\"b\"><v>1</v></c>", "<c r=\"G1\" t=\"e\"><v>#N/A</v></c>",
       "<c r=\"H1\" t=\"str\"><v>x y</v></c>", "<c r=\"I1\" t=\"d\"><v>2024-03-01</v></c>", "</row>"},
      {"<row r=\"2\" ht=\"20\" hidden=\"1\">", "<c r=\"A2\" t=\"str\"><v>a&amp;b</v></c>",
       "<c r=\"B2\" t=\"str\"><v><![CDATA[<x>]]></v></c>", "<c r=\"C2\" t=\"s\"><v>&#49;</v></c>",
       "<c r=\"D2\" t=\"str\"><v>\r\n</v></c>", "<c r=\"E2\" t=\"s\" s=\"&#51;\"><v>0</v></c>", "</row>"},
      {"<c r=\"A1\"><!-- note --><v>1</v></c>", "<c r=\"B1\"><v>2</v><!--x--></c>", "<c r=\"C1\"><v>3<!--y-->4</v></c>",
       "<c r=\"D1\"><?pi x?><v>5</v></c>", "<c r=\"E1\"><v>6</v></c><!-- after -->"},
      {"<c  r=\"A1\"\n s=\"1\"\t><v> 7 </v></c>", "<c r=\"B1\"><v>1</v> </c>", "<c r=\"C1\" ><v>2</v ></c>",
       "<c r = \"D1\"><v>3</v></c>", "<c r=\"E1\"><v >4</v></c>", "<c r=\"F1\" s=\"1\"\n/>"},
      {"<x:c r=\"A1\"><x:v>5</x:v></x:c>", "<c x:r=\"B1\"><v>6</v></c>", "<c r=\"C1\"><x:v>7</x:v></c>",
       "<c r=\"D1\" x:r=\"E1\"><v>8</v></c>", "<c r=\"F1\" cm=\"1\"><v>9</v></c>"},
      {"<c r=\"A1\" s=\"1\"/>", "<c r=\"B1\"><v></v></c>", "<c r=\"C1\" s=\"2\"></c>", "<c r=\"D1\"/>",
       "<c r=\"E1\" t=\"s\"><v/></c>", "<c r=\"F1\" s=\"0\"/>", "<c r=\"G1\"></c>"},
      {"<c r=\"A1\"><f>1+1</f><v>2</v></c>", "<c r=\"B1\"><f t=\"shared\" ref=\"B1:B2\" si=\"0\">A1*2</f><v>4</v></c>",
       "<c r=\"B2\"><f t=\"shared\" si=\"0\"/><v>4</v></c>", "<c r=\"C2\"><v>1</v><f>C1</f></c>",
       "<c r=\"A3\" t=\"inlineStr\"><is><t>in</t></is></c>", "<c r=\"B3\" t=\"inlineStr\"><v>v</v></c>",
       "<c r=\"C3\" t=\"inlineStr\"/>"},
      {"<row>", "<c><v>1</v></c>", "<c><v>2</v></c>", "</row>", "<row r=\"3\">", "<c r=\"a3\"><v>3</v></c>",
       "<c r=\"AAA3\"><v>4</v></c>", "<c r=\"XFD3\"><v>5</v></c>", "<c r=\"B0\"><v>6</v></c>",
       "<c r=\"C03\"><v>7</v></c>", "</row>", "<row r=\"0\">", "<c r=\"A9\"><v>9</v></c>", "<c><v>10</v></c>",
       "</row>"},
      {"<c r=\"A1\"><v>-0</v></c>", "<c r=\"B1\"><v>007</v></c>", "<c r=\"C1\"><v>+5</v></c>",
       "<c r=\"D1\"><v>1E3</v></c>", "<c r=\"E1\"><v>123456789012345678</v></c>",
       "<c r=\"F1\"><v>-9223372036854775808</v></c>", "<c r=\"G1\"><v>2.50</v></c>", "<c r=\"H1\"><v>3.000</v></c>",
       "<c r=\"I1\" s=\"1\"><v>0</v></c>", "<c r=\"J1\" s=\"3\"><v>45000.5</v></c>",
       "<c r=\"K1\" s=\"2\"><v>1.5</v></c>"},
      {"<c r=\"A1\" t=\"s\">", "<c r=\"B1\"><v>5</v></c>", "</c>", "<c r=\"C1\"><v>1", "<c r=\"D1\" s=\"1\"/>",
       "2</v></c>"},
      {"<c r=\"A1\"><v>1</v></c>", "<c r=\"B1\"><v>1e3</v></c>", "<c r=\"C1\"><v>2</v></c>"},
      {"<c r=\"A1\"><v>1</v></c>", "<c r=\"B1\"><v>99999999999999999999</v></c>"},
      {"<c r=\"A1\"><v>1</v></c>", "<c r=\"1B\"><v>2</v></c>"},
      {"<c r=\"A1\"><v>1</v></c>", "<c r=\"$B$1\"><v>2</v></c>"},
      {"<c r=\"A1\"><v>1</v></c>", "<c r=\"XFE1\"><v>2</v></c>"},
      {"<c r=\"A1\"><v>1</v></c>", "<c r=\"A1048577\"><v>2</v></c>"},
      {"<c r=\"A1\"><v>1</v></c>", "<c r=\"B1\" r=\"C1\"><v>2</v></c>"},
      {"<c r=\"A1\"><v>1</v></c>", "<c r=\"B1\"s=\"1\"><v>2</v></c>"},
      {"<c r=\"A1\"><v>1</v></c>", "<c r=\"B1><v>2</v></c>"},
      {"<c r=\"A1\"><v>1</v></c>", "<c r=\"B1\"><v>2</v></d>"},
      {"<c r=\"A1\"><v>1</v></c>", "<c r=\"B1\"><v>2<v></c>"},
      {"<c r=\"A1\"><v>1</v></c>", "<c r=\"B1\" t=\"x&bad;\"><v>2</v></c>"},
      {"<c r=\"A1\"><v>1</v></c>", "<cell r=\"B1\"><v>2</v></cell>", "<c r=\"C1\"/ >"},
      {"<row r=\"1\" spans=\"1:3\" x14ac:dyDescent=\"0.25\">",
       "<c r=\"A1\"><v>1</v></c>",
       "</row>",
       "<row r='3' ht=\"20.5\" customHeight=\"1\" hidden=\"1\" outlineLevel=\"2\" collapsed=\"1\">",
       "<c><v>2</v></c>",
       "</row>",
       "<row>",
       "<c><v>3</v></c>",
       "</row>",
       "<row r=\"9\"/>",
       "<row>",
       "<c><v>4</v></c>",
       "</row >",
       "<row x:r=\"12\" r=\"13\" x:ht=\"7\" ht=\"8\">",
       "<c><v>5</v></c>",
       "</row>",
       "<x:row r=\"15\">",
       "<c><v>6</v></c>",
       "</x:row>",
       "<row\tr=\"17\"\n>",
       "<c><v>7</v></c>",
       "</row>",
       "<row r=\"1&#57;\" ht=\"9\">",
       "<c><v>8</v></c>",
       "</row>",
       "<row a=\"1\" b=\"2\" c=\"3\" d=\"4\" e=\"5\" f=\"6\" g=\"7\" h=\"8\" r=\"21\">",
       "<c><v>9</v></c>",
       "</row>",
       "<row r=\"22\" \xC3\xA9=\"1\" _a.b-c=\"2\">",
       "<c><v>10</v></c>",
       "</row>",
       "<row r=\"23\"><c><v>11</v></c></row>"},
      {"<row r=\"1\" r=\"2\">", "<c><v>1</v></c>", "</row>"},
      {"<row r=\"1\">", "<c><v>1</v></c>", "</rows>"},
      {"<row r=\"1\"s=\"2\">", "<c><v>1</v></c>", "</row>"},
      {"<row r=\"1\">", "<c r=\"A1\"><v>1</v></c>", "</c>"},
      {"<row r=\"1\">", "<row r=\"2\">", "<c><v>1</v></c>", "</row>", "<c><v>2</v></c>", "</row>"},
      {"<row r=\"1\">", "<c><v>1</v></c>", "</row>", "<row 1r=\"1\">"},
      {"<row r=\"1\">", "<c><v>1</v></c>", "</row>", "<row r=\"2\" ht=\"1<\">"},
  };
  // Step 1 tries every boundary inside every markup, so each tag, name, quote and value is split
  // at each of its bytes in some scan.
  expectCutsScanAsWhole(cases, 1);
}

// The straight readings of references, style indexes and numbers at their
// edges, and the forms they leave to the general readings, store the cells
// the events give.
TEST(PlainSheetMarkupTest, StraightReadingsStoreWhatTheEventsStore) {
  // Many values sit on either side of the eight digits the straight readings take. 12345678 is
  // followed by "<" and is done at once, while 123456789 still has a digit there and goes on to
  // the general plain reading. In the same way s="00000004" is read as style 4 on the way, but
  // s="000000004" has nine digits and is left as text. The lists that follow do the same for
  // references, shared string indexes and row numbers, with empty, signed and zero values among
  // them.
  const std::vector<std::vector<std::string>> cases = {
      {"<c r=\"A1\"><v>12345678</v></c>",
       "<c r=\"B1\"><v>123456789</v></c>",
       "<c r=\"C1\"><v>9223372036854775807</v></c>",
       "<c r=\"D1\"><v>00000000</v></c>",
       "<c r=\"E1\"><v>-12345678</v></c>",
       "<c r=\"F1\"><v>5.</v></c>",
       "<c r=\"G1\"><v>-0.0</v></c>",
       "<c r=\"H1\"><v>9007199254740993.5</v></c>",
       "<c r=\"I1\"><v>1.25e2</v></c>",
       "<c r=\"J1\"><v>1234567890.123456789</v></c>",
       "<c r=\"K1\"><v>123456789.0123456789</v></c>",
       "<c r=\"L1\"><v>370.37</v></c>",
       "<c r=\"M1\"><v>1234567.1234567</v></c>",
       "<c r=\"N1\"><v>123456789.5</v></c>",
       "<c r=\"O1\"><v>1.123456789</v></c>",
       "<c r=\"P1\"><v>0.00000001</v></c>",
       "<c r=\"Q1\"><v>00.50</v></c>",
       "<c r=\"R1\"><v>3.000</v></c>",
       "<c r=\"S1\"><v>-2.5</v></c>",
       "<c r=\"T1\"><v>0.1</v></c>"},
      {"<c r=\"A1\"><v>1</v></c>", "<c r=\"B1\"><v>9999999999999999999</v></c>"},
      {"<c r=\"A1\"><v>1</v></c>", "<c r=\"B1\"><v>12345678901234567890</v></c>"},
      {"<c r=\"A1\"><v>1</v></c>", "<c r=\"B1\"><v>1-2</v></c>"},
      {"<c r=\"A1\"><v>1</v></c>", "<c r=\"B1\"><v>2.5.</v></c>"},
      {"<c r=\"A1\" s=\"1\"><v>45000</v></c>", "<c r=\"B1\" s=\"1\"><v>45000</v></c>",
       "<c r=\"C1\" s=\"3\"><v>45000</v></c>", "<c r=\"D1\" s=\"2\"><v>45000</v></c>",
       "<c r=\"E1\" s=\"1\"><v>45000.5</v></c>", "<c r=\"F1\" s=\"1\"><v>0</v></c>",
       "<c r=\"G1\" s=\"1\"><v>00</v></c>", "<c r=\"H1\" s=\"2\"><v>0.25</v></c>",
       "<c r=\"I1\" s=\"1\"><v>45000.0</v></c>", "<c r=\"J1\" s=\"00000004\"><v>2</v></c>",
       "<c r=\"K1\" s=\"000000004\"><v>3</v></c>", "<c r=\"L1\" s=\"99999999\"><v>4</v></c>",
       "<c r=\"M1\" s=\"-1\"><v>5</v></c>", "<c r=\"N1\" s=\"+2\"><v>6</v></c>", "<c r=\"O1\" s=\"\"><v>7</v></c>",
       "<c r=\"P1\" s=\"4 \"><v>8</v></c>", "<c r=\"Q1\" s=\"1.0\"><v>9</v></c>"},
      {"<c r=\"A1\" t=\"s\"><v>1</v></c>", "<c r=\"B1\" t=\"s\"><v>2</v></c>", "<c r=\"C1\" t=\"s\"><v>-1</v></c>",
       "<c r=\"D1\" t=\"s\"><v>01</v></c>", "<c r=\"E1\" t=\"s\"><v>1.0</v></c>",
       "<c r=\"F1\" t=\"s\"><v>18446744073709551617</v></c>", "<c r=\"G1\" s=\"1\" t=\"s\"><v>0</v></c>",
       "<c r=\"H1\" t=\"S\"><v>0</v></c>", "<c r=\"I1\" t=\"\"><v>1</v></c>", "<c r=\"J1\" t=\"n\"><v>2</v></c>",
       "<c r=\"K1\" t=\"s\" s=\"1\"><v>1</v></c>", "<c r=\"L1\" s=\"4\" t=\"b\"><v>1</v></c>",
       "<c r=\"M1\" s=\"1\" t=\"str\"/>", "<c r=\"N1\" s=\"2\"></c>"},
      {"<c r=\"ZZZ9999999\"><v>1</v></c>", "<c r=\"A99999999\"><v>2</v></c>"},
      {"<c r=\"XFD1048576\"><v>1</v></c>", "<c r=\"A1\"><v>2</v></c>"},
      {"<c r=\"A1\"><v>1</v></c>", "<c r=\"B0\"><v>2</v></c>", "<c r=\"C00\" s=\"1\"/>", "<c r=\"D000\"><v>4</v></c>",
       "<c r=\"E1\"><v>5</v></c>"},
      {"<c r=\"A1\"><v>1</v></c>", "<c r=\"b1\"><v>2</v></c>", "<c r=\"AAAA1\"><v>3</v></c>"},
      {"<c r=\"A1\"><v>1</v></c>", "<c r=\"B01\"><v>2</v></c>"},
      {"<c r=\"A1\"><v>1</v></c>", "<c r=\"B1 \"><v>2</v></c>"},
      {"<c r=\"A1\"><v>1</v></c>", "<c r=\"B\"><v>2</v></c>"},
      {"<c r=\"A1\"><v>1</v></c>", "<c r=\"\"><v>2</v></c>"},
      {"<c r=\"A1\"><v>1</v></c>", "<c r=\"B1\" s=\"1\" s=\"2\"><v>2</v></c>"},
      {"<c r=\"A1\"><v>1</v></c>", "<c r=\"B1\" t=\"s\" t=\"n\"><v>2</v></c>"},
      {"<c r=\"A1\"><v>1</v></c>", "<c r=\"B1\" s=\"1&#50;\"><v>2</v></c>"},
      {"<c r=\"A1\" s=\"1\" t=\"s\" x=\"1\"><v>1</v></c>", "<c r=\"B1\" s=\"1\"/ >"},
      {"<c r=\"A1\"><v>1</v></c>", "<c r=\"B1\"><v>1&amp;2</v></c>"},
      {"<c r=\"A1\"><v>1</v></c>", "<c r=\"B1\"><v>12345678</v></d>"},
      {"<c r=\"A1\"><v>1</v></c>", "<c r=\"B1\" s=\"1\"><v>45000</v></c >"},
      {"<row r=\"00000003\">", "<c><v>1</v></c>", "</row>", "<row r=\"0\">", "<c><v>2</v></c>", "</row>",
       "<row r=\"5\" >", "<c><v>3</v></c>", "</row>", "<row r=\"\">", "<c><v>4</v></c>", "</row>", "<row r=\"-7\">",
       "<c><v>5</v></c>", "</row>", "<row r=\"1048576\">", "<c><v>6</v></c>", "</row>"},
      {"<row r=\"12345678\">", "<c><v>1</v></c>", "</row>"},
      {"<row r=\"123456789\">", "<c><v>1</v></c>", "</row>"},
  };
  // With step 3 the cuts fall after 1, 4, 7 and so on bytes, up to the longest markup.
  expectCutsScanAsWhole(cases, 3);
}

// What the straight reading of the usual start tag gives is what the
// general one gives for the same cell written in single quotes.
TEST(PlainSheetMarkupTest, UsualStartTagsReadAsTheGeneralReadingReadsThem) {
  // Turns every field into text, because the two cells compared hold views into different strings
  // and only their contents can match. A failed comparison then also shows all fields at once.
  auto fields = [](const PlainCellMarkup& cell) {
    // Brackets set an empty text apart from none: the empty v element of H8 gives "[]", a cell
    // without a v element gives "-".
    auto text = [](std::optional<std::string_view> value) { return value ? "[" + std::string(*value) + "]" : "-"; };
    std::string described = text(cell.r) + text(cell.s) + text(cell.t) + text(cell.value);
    if (cell.reference)
      described += " at " + std::to_string(cell.reference->row) + "," + std::to_string(cell.reference->column);
    if (cell.style) described += " style " + std::to_string(*cell.style);
    // The reference binds to the optional, and the condition tests whether it holds a number, so
    // the members are read only when there is one.
    if (const std::optional<PlainDigits>& n = cell.number)
      described += " number " + std::to_string(n->whole) + "/" + std::to_string(n->digits) + "/" +
                   std::to_string(n->wholeDigits) + "/" + std::to_string(n->fractionDigits) +
                   (n->negative ? "-" : "+") + (n->point ? "." : "") + (n->fractionIsZero ? "z" : "");
    return described + (cell.selfClosing ? " closed " : " ") + std::to_string(cell.length);
  };
  // The list is not limited to tags that readUsualStartTag accepts. With t before s it has already
  // set r and t when it meets the second space and gives up. The general reading then has to start
  // from cleared fields, or it would take r for a repeated attribute and refuse the cell.
  for (std::string usual :
       {"<c r=\"A1\"><v>5</v></c>", "<c r=\"XFD1048576\" s=\"12\" t=\"s\"><v>123456</v></c>", "<c r=\"B2\" s=\"1\"/>",
        "<c r=\"C3\" t=\"str\"><v>a b</v></c>", "<c r=\"D4\" s=\"0\" t=\"n\"></c>", "<c r=\"E5\"><v>-370.25</v></c>",
        "<c r=\"F6\"><v>12345678</v></c>", "<c r=\"G7\"><v>123456789012</v></c>", "<c r=\"H8\"><v></v></c>",
        "<c r=\"ZZZ9999999\" s=\"99999999\"><v>0.5</v></c>", "<c r=\"A0\" s=\"123456789\"><v>1</v></c>",
        "<c r=\"A1\" t=\"s\" s=\"1\"><v>1</v></c>", "<c r=\"A1\"><v>1</v></c  >", "<c r=\"A1\" s=\"1\"><f>1</f></c>"}) {
    SCOPED_TRACE(usual);
    // More markup follows the cell, so its length has to come from its own end and not from the
    // end of the text: <c r="A1"><v>5</v></c> takes 22 of the 26 bytes.
    usual += "<c/>";
    std::string general = usual;
    // A single quote after r= fails the first test of readUsualStartTag, which sends this copy
    // through the general reading. One byte replaces one byte and no value holds a quote, so texts
    // and lengths stay comparable.
    std::replace(general.begin(), general.end(), '"', '\'');
    PlainCellMarkup viaUsual, viaGeneral;
    const bool readUsual = readPlainCell(usual, viaUsual);
    // The last two cells, with blanks in the end tag and with an f element, are refused by both
    // readings. The fields mean nothing after a refusal, so they are compared only when the cell
    // was read.
    ASSERT_EQ(readUsual, readPlainCell(general, viaGeneral));
    if (readUsual) {
      EXPECT_EQ(fields(viaUsual), fields(viaGeneral));
    }
  }
}

// The usual cells read as the plain reading reads them; any other cell,
// and one near the end of the text, is left to it.
TEST(PlainSheetMarkupTest, UsualCellsReadAsThePlainReadingReadsThem) {
  // readUsualCell refuses any text shorter than 80 bytes before it looks at the markup. This many
  // blanks after a cell get it past that test however short the cell is.
  const std::string room(80, ' ');
  for (const char* usual :
       {"<c r=\"A1\"><v>5</v></c>", "<c r=\"XFD1048576\" s=\"99999999\" t=\"s\"><v>12345678</v></c>",
        "<c r=\"B2\" s=\"0\"><v>12345678.12345678</v></c>", "<c r=\"C3\"><v>3.000</v></c>",
        "<c r=\"D4\" s=\"007\"><v>0.5</v></c>", "<c r=\"ZZZ9999999\"><v>00</v></c>"}) {
    SCOPED_TRACE(usual);
    // Both cells hold views into this string, so it is kept in a variable until the comparisons
    // are done.
    const std::string text = usual + room;
    UsualCellMarkup cell;
    PlainCellMarkup plain;
    ASSERT_TRUE(readUsualCell(text, cell));
    ASSERT_TRUE(readPlainCell(text, plain));
    EXPECT_EQ(cell.reference, plain.reference);
    // The two structs record a missing s differently: 0 here, none in PlainCellMarkup. A1 without
    // an s therefore compares 0 with 0, and s="007" gives 7 on both sides.
    EXPECT_EQ(cell.style, plain.style.value_or(0));
    // An optional without a value is unequal to any text, so a cell without t gives false here, as
    // sharedString does.
    EXPECT_EQ(cell.sharedString, plain.t == "s");
    EXPECT_EQ(cell.value, plain.value);
    const PlainDigits& n = cell.number;
    // Has to stop the test here, since the lines below read through the optional.
    ASSERT_TRUE(plain.number);
    EXPECT_EQ(
        std::tuple(n.whole, n.digits, n.wholeDigits, n.fractionDigits, n.negative, n.point, n.fractionIsZero),
        std::tuple(plain.number->whole, plain.number->digits, plain.number->wholeDigits, plain.number->fractionDigits,
                   plain.number->negative, plain.number->point, plain.number->fractionIsZero));
    EXPECT_EQ(cell.length, plain.length);
    // The same cell without the blanks is refused for its length alone: even the longest in this
    // list, the XFD1048576 one, has only 56 bytes. It comes last because it reuses the struct
    // filled above.
    EXPECT_FALSE(readUsualCell(usual, cell));
  }
  // Each of these leaves the usual form at one point. With t="s", the "." of 1.5 is not taken as a
  // decimal point, so the end tags are not found after the 1. In 123456789 the ninth digit stands
  // where they should begin, and 5. has no digit after the point.
  for (const char* other :
       {"<c r=\"A1\" t=\"n\"><v>5</v></c>", "<c r=\"A1\" t=\"s\"><v>1.5</v></c>", "<c r=\"A1\"><v>-5</v></c>",
        "<c r=\"A1\"><v>123456789</v></c>", "<c r=\"A1\"><v>1.123456789</v></c>", "<c r=\"A1\"><v>5.</v></c>",
        "<c r=\"A1\"><v>1E3</v></c>", "<c r=\"A1\"><v></v></c>", "<c r=\"A1\" s=\"1\"/>", "<c r='A1'><v>5</v></c>",
        "<c t=\"s\" r=\"A1\"><v>5</v></c>", "<c r=\"A1\" s=\"123456789\"><v>5</v></c>", "<c r=\"a1\"><v>5</v></c>",
        "<c r=\"A0\"><v>5</v></c>", "<c r=\"A1\"><v>5</v> </c>", "<c r=\"A1\"><f>1</f><v>5</v></c>"}) {
    UsualCellMarkup cell;
    // The blanks rule out a refusal for lack of room, so the form of the cell must be the cause.
    // The joined text is gone after this statement, so only the result is looked at.
    EXPECT_FALSE(readUsualCell(other + room, cell)) << other;
  }
}

TEST(PlainSheetMarkupTest, ReadsOnlyWholePlainCells) {
  PlainCellMarkup cell;
  // Single quotes, t before r and a line break before s all rule out the usual start tag, so this
  // goes through the general reading. The text is a literal, which keeps the views valid for the
  // checks below.
  ASSERT_TRUE(readPlainCell("<c t='s' r=\"B7\"\ns=\"3\"><v>12</v></c><c r=\"B8\"/>", cell));
  EXPECT_EQ(cell.r, "B7");
  EXPECT_EQ(cell.s, "3");
  EXPECT_EQ(cell.t, "s");
  EXPECT_EQ(cell.value, "12");
  EXPECT_FALSE(cell.selfClosing);
  // Counts only the first cell; the B8 cell after it must not be included, as a caller goes on
  // from here.
  EXPECT_EQ(cell.length, std::string_view("<c t='s' r=\"B7\"\ns=\"3\"><v>12</v></c>").size());

  // The struct still holds the cell read before. The checks that value and t are none show that a
  // successful read clears what the new markup does not have.
  ASSERT_TRUE(readPlainCell("<c r=\"B8\" s=\"1\"/><c>", cell));
  EXPECT_TRUE(cell.selfClosing);
  EXPECT_FALSE(cell.value);
  EXPECT_FALSE(cell.t);
  // <c r="B8" takes 9 bytes, s="1" with its space 6 and "/>" 2.
  EXPECT_EQ(cell.length, 17u);

  const std::string plain = "<c r=\"A1\" s=\"2\"><v>5</v></c>";
  // Every proper prefix, from the empty text to the one that lacks only the last ">", has to be
  // refused. A cell cut short must not be taken for a complete one, and the look-ahead must stay
  // within the text.
  for (std::size_t end = 0; end < plain.size(); ++end) EXPECT_FALSE(readPlainCell(plain.substr(0, end), cell)) << end;
  // Refusal does not mean the markup is wrong: <c r="A1" vm="1"/> and an end tag written </c > are
  // well-formed XML, but outside the plain form. The first names an attribute other than r, s and
  // t, and the second has a blank where the fixed end tags are compared.
  for (const char* other : {"<cx r=\"A1\"/>", "<c r=\"A1\" r=\"A2\"/>", "<c r=\"A1\" vm=\"1\"/>", "<c r=\"A&amp;\"/>",
                            "<c r=\"A1\"><v>1</v> </c>", "<c r=\"A1\"><v>&lt;</v></c>", "<c r=\"A1\"><f>1</f></c>",
                            "<c r=\"A1\"><v>1</v></c >", "<c r=\"A1\" / >", "<c r=A1/>", "<row r=\"1\">"}) {
    EXPECT_FALSE(readPlainCell(other, cell)) << other;
  }
}

TEST(PlainSheetMarkupTest, ReadsOnlyWholePlainRowStarts) {
  PlainRowMarkup row;
  // The tab after r="7" keeps this from the short path for rows with r alone, so the attributes
  // are collected one by one. It also covers a prefixed name, single quotes and a space before
  // ">".
  ASSERT_TRUE(readPlainRowStart("<row r=\"7\"\tspans='1:2' x14ac:dyDescent=\"0.25\" ><c/>", row));
  ASSERT_EQ(row.attributeCount, 3u);
  EXPECT_EQ(row.attributes[0], std::pair(std::string_view("r"), std::string_view("7")));
  EXPECT_EQ(row.attributes[1], std::pair(std::string_view("spans"), std::string_view("1:2")));
  EXPECT_EQ(row.attributes[2], std::pair(std::string_view("x14ac:dyDescent"), std::string_view("0.25")));
  EXPECT_EQ(row.length, std::string_view("<row r=\"7\"\tspans='1:2' x14ac:dyDescent=\"0.25\" >").size());
  ASSERT_TRUE(readPlainRowStart("<row>", row));
  // Only the count goes back to zero; the array may still hold the pairs of the row before.
  // Entries at or past attributeCount must therefore not be read.
  EXPECT_EQ(row.attributeCount, 0u);

  const std::string plain = "<row r=\"1\" ht=\"2\">";
  // As for cells, each proper prefix is refused, including those that end right after a complete
  // attribute, where only the ">" is still to come.
  for (std::size_t end = 0; end < plain.size(); ++end)
    EXPECT_FALSE(readPlainRowStart(plain.substr(0, end), row)) << end;
  // The last row has nine attributes, a to i: eight fill the array and the ninth is refused, not
  // dropped. A row that closes itself stops at the "/", which is neither ">" nor the start of an
  // attribute after a space.
  for (const char* other : {"<row/>", "<row r=\"1\"/>", "<rows>", "<row r=\"1\" r=\"2\">", "<row r=\"&amp;\">",
                            "<row r = \"1\">", "<row r=1>", "<row 1r=\"1\">", "<row -r=\"1\">",
                            "<row a=\"1\" b=\"1\" c=\"1\" d=\"1\" e=\"1\" f=\"1\" g=\"1\" h=\"1\" i=\"1\">"}) {
    EXPECT_FALSE(readPlainRowStart(other, row)) << other;
  }
}

}  // namespace
}  // namespace qv::spreadsheet
