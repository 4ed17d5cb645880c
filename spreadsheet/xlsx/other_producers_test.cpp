// Workbooks as other tools write them: unnumbered rows, namespace prefixes
// of their own, part names in another letter case, folder entries in the
// archive, escaped characters in strings.
#include "spreadsheet/model/workbook.h"
#include "spreadsheet/xlsx/decode_workbook.h"
#include "spreadsheet/xlsx/string_escapes.h"
#include "spreadsheet/xlsx/test_package.h"

#include <gtest/gtest.h>

namespace qv::spreadsheet {
namespace {

using testing::kMainNs;
using testing::kRelNs;
using testing::sharedStringsXml;
using testing::TestPackage;
using testing::worksheetXml;

// The workbook goes into keep so that it outlives the call together with its sheet. A second call
// with the same pointer replaces the earlier workbook, so a test that reads twice takes the new
// sheet at once and leaves the old one alone.
std::shared_ptr<Worksheet> readFirstSheet(const TestPackage& package, std::unique_ptr<Workbook>& keep) {
  keep = decodeWorkbook(package.build());
  return sheetsByName(*keep).front();
}

// A cell that is not stored and one stored without content both give nullopt, so a comparison with
// an expected value fails cleanly instead of following a null pointer.
std::optional<CellContent> contentOrNone(const Worksheet& sheet, int row, int column) {
  const SheetCell* cell = sheet.findCell(row, column);
  return cell ? cell->content : std::nullopt;
}

CellContent text(std::string value) { return TextContent{StyledText(std::move(value))}; }

// Neither rows nor cells carry a reference here, so both positions come from counting alone.
TEST(OtherProducersTest, RowsWithoutNumbersFollowOneAnother) {
  std::string rows;
  for (int row = 0; row < 25; ++row) {
    rows += "<row>";
    // The value encodes the position, row times 10 plus column, so a shifted cell would show: the
    // last one, row 24 and column 9, must hold 249.
    for (int column = 0; column < 10; ++column) rows += "<c><v>" + std::to_string(row * 10 + column) + "</v></c>";
    rows += "</row>";
  }
  std::unique_ptr<Workbook> workbook;
  auto sheet = readFirstSheet(TestPackage().sheet("S", worksheetXml(rows)), workbook);
  EXPECT_EQ(sheet->cellCount(), 250u);
  EXPECT_EQ(contentOrNone(*sheet, 0, 0), CellContent(IntegerContent{0}));
  EXPECT_EQ(contentOrNone(*sheet, 24, 9), CellContent(IntegerContent{249}));

  // After a numbered row, an unnumbered one is the next row.
  sheet = readFirstSheet(
      TestPackage().sheet("S", worksheetXml("<row r=\"5\"><c><v>1</v></c></row><row><c><v>2</v></c></row>")), workbook);
  EXPECT_EQ(contentOrNone(*sheet, 4, 0), CellContent(IntegerContent{1}));
  EXPECT_EQ(contentOrNone(*sheet, 5, 0), CellContent(IntegerContent{2}));
}

// Only the pieces that name row 0 disappear. The cell A0 is dropped while B1 in the same row
// element stays, and the range A0:B1 is dropped while A2:B2 stays. Two cells remain, B1 and A2.
TEST(OtherProducersTest, ReferencesToRowZeroAreDroppedAlone) {
  std::unique_ptr<Workbook> workbook;
  auto sheet = readFirstSheet(
      TestPackage().sheet("S", worksheetXml("<row r=\"1\"><c r=\"A0\" s=\"1\"><v>1</v></c><c r=\"B1\"><v>2</v></c>"
                                            "</row><row r=\"2\"><c r=\"A2\"><v>3</v></c></row>",
                                            "",
                                            "<mergeCells><mergeCell ref=\"A0:B1\"/><mergeCell ref=\"A2:B2\"/>"
                                            "</mergeCells>")),
      workbook);
  EXPECT_EQ(sheet->cellCount(), 2u);
  // B1 lies within the text of the dropped range A0:B1; its value must survive because that range
  // clears nothing.
  EXPECT_EQ(contentOrNone(*sheet, 0, 1), CellContent(IntegerContent{2}));
  EXPECT_EQ(sheet->mergedRanges, (std::vector<MergedRange>{{1, 0, 1, 1}}));
  // A dropped range must leave no entry in the map either, since the map's values are positions in
  // mergedRanges.
  EXPECT_FALSE(sheet->mergedRefs.contains("A0:B1"));
}

// The prefix is only a local name for a namespace address, so every part here picks different
// ones: pr, x and s for elements, ns and relationships for the id attributes. Matching on the
// usual r:id text would lose both sheets.
TEST(OtherProducersTest, NamespacesAreKnownByNameWhateverTheirPrefix) {
  const std::string pkg = "http://schemas.openxmlformats.org/package/2006/relationships";
  std::string rels = "<pr:Relationships xmlns:pr=\"" + pkg + "\">" + "<pr:Relationship Id=\"rId1\" Type=\"" + kRelNs +
                     "/styles\" Target=\"styles.xml\"/>" + "<pr:Relationship Id=\"rId2\" Type=\"" + kRelNs +
                     "/worksheet\" Target=\"worksheets/a.xml\"/>" + "<pr:Relationship Id=\"rId3\" Type=\"" + kRelNs +
                     "/worksheet\" Target=\"worksheets/b.xml\"/>" + "<pr:Relationship Id=\"rId4\" Type=\"" + kRelNs +
                     "/sharedStrings\" Target=\"sharedStrings.xml\"/></pr:Relationships>";
  // The second sheet declares its prefix on its own element, so declarations must be honoured
  // there too and not just on the root.
  std::string workbookXml = std::string("<x:workbook xmlns:x=\"") + kMainNs + "\" xmlns:ns=\"" + kRelNs +
                            "\"><x:sheets><x:sheet name=\"A\" ns:id=\"rId2\"/>"
                            "<x:sheet name=\"B\" xmlns:relationships=\"" +
                            kRelNs + "\" relationships:id=\"rId3\"/></x:sheets></x:workbook>";
  // The link's rId9 is looked up in the relationships of this sheet, not in those of the workbook,
  // which end at rId4.
  std::string sheetA = std::string("<x:worksheet xmlns:x=\"") + kMainNs + "\" xmlns:ns=\"" + kRelNs +
                       "\"><x:sheetData><x:row r=\"1\"><x:c r=\"A1\" t=\"s\"><x:v>0</x:v></x:c></x:row>"
                       "</x:sheetData><x:hyperlinks><x:hyperlink ref=\"A1\" ns:id=\"rId9\"/></x:hyperlinks>"
                       "</x:worksheet>";
  std::string sheetRels = "<Relationships xmlns=\"" + pkg + "\"><Relationship Id=\"rId9\" Type=\"" + kRelNs +
                          "/hyperlink\" Target=\"https://example.org\" TargetMode=\"External\"/></Relationships>";
  // The default namespace of the shared strings is bound by a prefix here.
  std::string strings = std::string("<s:sst xmlns:s=\"") + kMainNs + "\"><s:si><s:t>first</s:t></s:si></s:sst>";
  auto workbook = decodeWorkbook(TestPackage()
                                     .part("xl/_rels/workbook.xml.rels", rels)
                                     .part("xl/workbook.xml", workbookXml)
                                     .part("xl/sharedStrings.xml", strings)
                                     .part("xl/worksheets/a.xml", sheetA)
                                     .part("xl/worksheets/_rels/a.xml.rels", sheetRels)
                                     .part("xl/worksheets/b.xml", worksheetXml("<row r=\"1\"><c r=\"A1\"><v>2</v>"
                                                                               "</c></row>"))
                                     .build());
  SheetList sheets = sheetsByName(*workbook);
  ASSERT_EQ(sheets.size(), 2u);
  // This one value needs the workbook's relationships, the sheet part and the shared strings all
  // to be found despite their prefixes.
  EXPECT_EQ(contentOrNone(*sheets[0], 0, 0), text("first"));
  EXPECT_EQ(sheets[0]->hyperlinks.at("A1").url, "https://example.org");
  EXPECT_EQ(contentOrNone(*sheets[1], 0, 0), CellContent(IntegerContent{2}));
}

// The main namespace is bound to m and its prefix is set aside when names are compared. Doing the
// same for x14 would turn the extension's dataValidations into the sheet's own, so the list must
// stay empty.
TEST(OtherProducersTest, ElementsOfOtherNamespacesKeepTheirPrefix) {
  // An extension block's validations are not the sheet's own.
  std::string after =
      "<extLst><ext uri=\"{x}\"><x14:dataValidations xmlns:x14=\"urn:x14\"><x14:dataValidation type=\"list\">"
      "<xm:sqref xmlns:xm=\"urn:xm\">A1</xm:sqref></x14:dataValidation></x14:dataValidations></ext></extLst>";
  std::unique_ptr<Workbook> workbook;
  auto sheet = readFirstSheet(TestPackage().sheet("S", std::string("<m:worksheet xmlns:m=\"") + kMainNs +
                                                           "\"><m:sheetData/>" + after + "</m:worksheet>"),
                              workbook);
  EXPECT_TRUE(sheet->dataValidations.empty());
}

// The package's usual strings part is taken out first, so the text can come only from the part
// whose name is spelled with a capital S.
TEST(OtherProducersTest, PartNamesIgnoreLetterCaseAndFoldersAreNoParts) {
  std::unique_ptr<Workbook> workbook;
  auto sheet = readFirstSheet(TestPackage()
                                  .without("xl/sharedStrings.xml")
                                  .part("xl/SharedStrings.xml", sharedStringsXml("<si><t>found</t></si>"))
                                  .sheet("S", worksheetXml("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>")),
                              workbook);
  EXPECT_EQ(contentOrNone(*sheet, 0, 0), text("found"));

  // Without a shared strings relationship the path is the folder xl/, which
  // holds no part: the workbook simply has no shared strings.
  std::string rels =
      std::string("<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">") +
      "<Relationship Id=\"rId1\" Type=\"" + kRelNs + "/styles\" Target=\"styles.xml\"/>" +
      "<Relationship Id=\"rId2\" Type=\"" + kRelNs + "/worksheet\" Target=\"worksheets/sheet1.xml\"/>" +
      "</Relationships>";
  // The entry named xl/ is a folder with no data. Opening it as the strings part would fail or
  // yield nonsense; the number in A1 needs no strings and must still be read.
  sheet = readFirstSheet(TestPackage()
                             .without("xl/sharedStrings.xml")
                             .part("xl/", "")
                             .part("xl/_rels/workbook.xml.rels", rels)
                             .part("xl/workbook.xml", std::string("<workbook xmlns:r=\"") + kRelNs +
                                                          "\"><sheets><sheet name=\"S\" r:id=\"rId2\"/></sheets>"
                                                          "</workbook>")
                             .part("xl/worksheets/sheet1.xml", worksheetXml("<row r=\"1\"><c r=\"A1\"><v>4</v>"
                                                                            "</c></row>")),
                         workbook);
  EXPECT_EQ(contentOrNone(*sheet, 0, 0), CellContent(IntegerContent{4}));
}

// An escape is an underscore, x, four hex digits and an underscore. Each piece of text is decoded
// once: _x005F_ becomes an underscore, and the x0041_ after it is not joined to that underscore
// and decoded again.
TEST(OtherProducersTest, StringEscapesAreDecoded) {
  struct Case {
    std::string written, read;
  };
  // The pair D83D and DE00 forms one character: 3D times 400 plus 200 plus 10000, all in hex, is
  // 1F600, written as four UTF-8 bytes. A first half alone has no character and stays as written,
  // as do texts with a letter that is no hex digit, too few digits or no leading underscore.
  for (const Case& c : std::vector<Case>{
           {"ABC_x000D_\nDEF", "ABC\r\nDEF"},
           {"_x005F_x0041_", "_x0041_"},
           {"_x0041__x00e9_", "A\xC3\xA9"},
           {"_xD83D__xDE00_", "\xF0\x9F\x98\x80"},
           {"_xD83D_ alone", "_xD83D_ alone"},
           {"_x12G4_ _x123_ x0041_", "_x12G4_ _x123_ x0041_"},
       })
    EXPECT_EQ(decodeStringEscapes(c.written), c.read) << c.written;
}

// Escapes must be decoded on three routes: plain shared strings, the runs of rich ones, and inline
// text. For inline strings the v element is ignored whether it comes before the is element, as in
// C1, or after it, as in D1.
TEST(OtherProducersTest, SharedAndInlineStringsDecodeEscapesAndInlineTextStandsAlone) {
  std::unique_ptr<Workbook> workbook;
  auto sheet = readFirstSheet(
      TestPackage()
          .part("xl/sharedStrings.xml",
                sharedStringsXml("<si><t>ABC_x000D_\nDEF</t></si><si><r><t>rich_x0021_</t></r></si>"))
          .sheet("S", worksheetXml("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c>"
                                   "<c r=\"C1\" t=\"inlineStr\"><v>stray</v><is><t>in_x0009_line</t></is></c>"
                                   "<c r=\"D1\" t=\"inlineStr\"><is><t>only</t></is><v>stray</v></c></row>")),
      workbook);
  EXPECT_EQ(contentOrNone(*sheet, 0, 0), text("ABC\r\nDEF"));
  const SheetCell* richCell = sheet->findCell(0, 1);
  // Both checks stop the test, because the lines after them dereference the cell, its content and
  // then the runs.
  ASSERT_TRUE(richCell && richCell->content);
  const StyledText& rich = std::get<TextContent>(*richCell->content).value;
  ASSERT_TRUE(rich.runs);
  EXPECT_EQ(rich.runs->front().text, "rich!");
  EXPECT_EQ(contentOrNone(*sheet, 0, 2), text("in\tline"));
  EXPECT_EQ(contentOrNone(*sheet, 0, 3), text("only"));
}

// Literal line ends are CR LF in a file written on Windows, or a lone CR;
// XML reads both as LF before references and escapes are decoded, so a CR
// the file wrote as _x000D_ or &#13; stays a CR.
TEST(OtherProducersTest, LineEndsReadAsXmlHasThem) {
  // Each cell takes one route by which text reaches the sheet: A1 to E1 use shared strings, F1 an
  // inline string, G1 a formula's stored value and H1 a plain str value. All must treat line ends
  // alike.
  std::unique_ptr<Workbook> workbook;
  auto sheet = readFirstSheet(
      TestPackage()
          .part("xl/sharedStrings.xml",
                sharedStringsXml("<si><t>a\r\nb</t></si><si><t>c\rd\r</t></si><si><t>e_x000D_\r\nf</t></si>"
                                 "<si><t>g&#13;&#10;h\r&#10;</t></si><si><r><t>i\r\nj&#13;</t></r></si>"))
          .sheet("S", worksheetXml("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c>"
                                   "<c r=\"C1\" t=\"s\"><v>2</v></c><c r=\"D1\" t=\"s\"><v>3</v></c>"
                                   "<c r=\"E1\" t=\"s\"><v>4</v></c>"
                                   "<c r=\"F1\" t=\"inlineStr\"><is><t>k\r\nl</t></is></c>"
                                   "<c r=\"G1\" t=\"str\"><f>A1</f><v>m\r\nn</v></c>"
                                   "<c r=\"H1\" t=\"str\"><v>o\r\np</v></c></row>")),
      workbook);
  EXPECT_EQ(contentOrNone(*sheet, 0, 0), text("a\nb"));
  // Two lone CRs become two LFs, also the one at the very end of the text, where no following
  // character shows whether it was half of a CR LF.
  EXPECT_EQ(contentOrNone(*sheet, 0, 1), text("c\nd\n"));
  // The escaped CR is decoded after the literal CR LF has shrunk to LF, so the result is CR LF
  // again. In the opposite order the new CR would be swallowed.
  EXPECT_EQ(contentOrNone(*sheet, 0, 2), text("e\r\nf"));
  // The references keep their CR and LF. At the end, the literal CR is followed by a reference and
  // not by a literal LF, so it becomes an LF of its own and the reference adds a second.
  EXPECT_EQ(contentOrNone(*sheet, 0, 3), text("g\r\nh\n\n"));
  const StyledText& rich = std::get<TextContent>(*sheet->findCell(0, 4)->content).value;
  ASSERT_TRUE(rich.runs);
  EXPECT_EQ(rich.runs->front().text, "i\nj\r") << "the run as the entry's text";
  EXPECT_EQ(rich.toString(), "i\nj\r");
  EXPECT_EQ(contentOrNone(*sheet, 0, 5), text("k\nl"));
  // A cell with a formula holds its stored result inside the FormulaContent, so the text is read
  // from there and not as a TextContent.
  EXPECT_EQ(std::get<FormulaContent>(*sheet->findCell(0, 6)->content).value, "m\nn");
  EXPECT_EQ(contentOrNone(*sheet, 0, 7), text("o\np"));
}

// The date1904 flag changes which day a serial number counts from. It must apply to the cells with
// the date format and leave the one with the time format, which holds a length of time, as it is.
TEST(OtherProducersTest, The1904SystemMovesDatesAndLeavesDurations) {
  std::unique_ptr<Workbook> workbook;
  // Style 1 is a date format, style 2 a time format.
  auto sheet = readFirstSheet(TestPackage()
                                  .workbookProperties("<workbookPr date1904=\"1\"/>")
                                  .sheet("S", worksheetXml("<row r=\"1\"><c r=\"A1\" s=\"1\"><v>0.5</v></c>"
                                                           "<c r=\"B1\" s=\"1\"><v>1</v></c>"
                                                           "<c r=\"C1\" s=\"2\"><v>1.5</v></c></row>")),
                              workbook);
  // A serial below 1 has no whole day, so even under a date format it reads as a time: 0.5 of 24
  // hours is 12:00.
  EXPECT_EQ(contentOrNone(*sheet, 0, 0), CellContent(TimeContent{12, 0, 0, 0, 0}));
  // Day 0 of this system is 1 January 1904, so serial 1 is the 2nd.
  EXPECT_EQ(contentOrNone(*sheet, 0, 1), CellContent(DateContent{1904, 1, 2}));
  // 36 hours: the serial day 1 of the 1900 system, not of 1904.
  EXPECT_EQ(contentOrNone(*sheet, 0, 2), CellContent(DateTimeContent{1899, 12, 31, 12, 0, 0, 0, 0}));
}

}  // namespace
}  // namespace qv::spreadsheet
