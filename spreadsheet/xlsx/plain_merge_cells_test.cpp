#include "spreadsheet/xlsx/plain_merge_cells.h"

#include "spreadsheet/model/spreadsheet_exception.h"
#include "spreadsheet/model/workbook.h"
#include "spreadsheet/xlsx/decode_workbook.h"
#include "spreadsheet/xlsx/test_package.h"
#include "spreadsheet/xml/xml_document.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace qv::spreadsheet {
namespace {

using testing::TestPackage;
using testing::worksheetXml;

const char* kMergedCells =
    "<row r=\"1\"><c r=\"A1\"><v>1</v></c><c r=\"B1\"><v>2</v></c></row>"
    "<row r=\"2\"><c r=\"A2\"><v>3</v></c><c r=\"B2\" s=\"1\"><v>4</v></c></row>";

std::vector<std::string> refsOf(std::string_view text, const PlainMergeList& list) {
  std::vector<std::string> refs;
  forEachPlainMergeRef(text.substr(list.begin, list.end - list.begin),
                       [&](std::string_view ref) { refs.emplace_back(ref); });
  return refs;
}

TEST(PlainMergeCellsTest, FindsTheListProducersWrite) {
  const std::string text =
      worksheetXml("", "",
                   "<mergeCells count=\"3\"><mergeCell ref=\"A1:B2\"/>\n <mergeCell ref=\"$C$3:D4\" />"
                   "<mergeCell ref=\"E5\"/>\r\n</mergeCells><pageMargins left=\"0.7\"/>");
  const auto list = findPlainMergeList(text);
  ASSERT_TRUE(list);
  EXPECT_EQ(list->count, 3u);
  EXPECT_EQ(refsOf(text, *list), (std::vector<std::string>{"A1:B2", "$C$3:D4", "E5"}));
  std::string cut;
  cutPlainMergeList(text, *list, cut);
  EXPECT_EQ(cut, worksheetXml("", "", "<mergeCells count=\"3\"></mergeCells><pageMargins left=\"0.7\"/>"));
}

// Anything but that shape is left to the document, which reads it as
// markup: the list is then not found.
TEST(PlainMergeCellsTest, LeavesEveryOtherShapeToTheDocument) {
  const std::string merge = "<mergeCell ref=\"A1:B2\"/>";
  for (const auto& [what, before, after] : std::vector<std::tuple<std::string, std::string, std::string>>{
           {"no list", "", ""},
           {"an empty list", "<mergeCells>", "</mergeCells>"},
           {"a list that closes itself", "<mergeCells count=\"0\"/>" + merge, ""},
           {"a prefixed list", "<x:mergeCells>" + merge, "</x:mergeCells>"},
           {"a longer name", "<mergeCellsX>" + merge, "</mergeCellsX>"},
           {"a comment before", "<!-- x --><mergeCells>" + merge, "</mergeCells>"},
           {"a CDATA section before", "<sheetPr><![CDATA[x]]></sheetPr><mergeCells>" + merge, "</mergeCells>"},
           {"a processing instruction before", "<?pi x?><mergeCells>" + merge, "</mergeCells>"},
           {"a merge before the list", merge + "<mergeCells>" + merge, "</mergeCells>"},
           {"a merge after the list", "<mergeCells>" + merge, "</mergeCells><extLst>" + merge + "</extLst>"},
           {"a second attribute", "<mergeCells><mergeCell ref=\"A1:B2\" x=\"1\"/>", "</mergeCells>"},
           {"single quotes", "<mergeCells><mergeCell ref='A1:B2'/>", "</mergeCells>"},
           {"a lower-case ref", "<mergeCells><mergeCell ref=\"a1:b2\"/>", "</mergeCells>"},
           {"a reference in a ref", "<mergeCells><mergeCell ref=\"A1&#58;B2\"/>", "</mergeCells>"},
           {"a blank in a ref", "<mergeCells><mergeCell ref=\"A1 :B2\"/>", "</mergeCells>"},
           {"an element with content", "<mergeCells><mergeCell ref=\"A1:B2\"></mergeCell>", "</mergeCells>"},
           {"text between merges", "<mergeCells>" + merge + "x", "</mergeCells>"},
           {"a comment between merges", "<mergeCells>" + merge + "<!---->", "</mergeCells>"},
           {"a '>' in the list's value", "<mergeCells a=\"<\">" + merge, "</mergeCells>"},
           {"no blank before the list's attribute", "<mergeCells\"a\"=\"1\">" + merge, "</mergeCells>"},
           {"no end tag", "<mergeCells>" + merge, ""},
       }) {
    SCOPED_TRACE(what);
    EXPECT_FALSE(findPlainMergeList(worksheetXml("", before, after)));
  }
  // The XML declaration is the one processing instruction allowed, and a
  // '>' inside a quoted value of the list's start tag is no end of it.
  EXPECT_TRUE(findPlainMergeList(worksheetXml("", "", "<mergeCells a='x>y' b=\"'\">" + merge + "</mergeCells>")));
}

std::vector<SheetCell> storedCellsOf(const Worksheet& sheet) {
  std::vector<SheetCell> cells;
  sheet.visitCells([&](const SheetCell& cell) { cells.push_back(cell); });
  return cells;
}

std::pair<std::unique_ptr<Workbook>, std::shared_ptr<Worksheet>> readSheet(const std::string& part) {
  auto workbook = decodeWorkbook(TestPackage().sheet("S", part).build());
  auto sheet = sheetsByName(*workbook).front();
  return {std::move(workbook), sheet};
}

// Only a long remainder is searched for a plain list: a long comment after
// it makes the remainder long.
const std::string kLongComment = "<!--" + std::string(5000, 'x') + "-->";

// Merges read from the text leave the sheet as the document's elements
// would: the same ranges, refs, cleared cells and settings read beside
// them, whether their refs repeat, come in order or are written otherwise.
// A comment before the list sends the same merges through the document.
TEST(PlainMergeCellsTest, ReadsAsTheDocumentsElementsWould) {
  const std::string settings = "<hyperlinks><hyperlink ref=\"A1\" display=\"x\"/></hyperlinks>" + kLongComment;
  for (const auto& [refs, ranges] : std::vector<std::pair<std::vector<std::string>, std::size_t>>{
           {{"A1:B1", "A1:B1", "B2:A2", "C7", "D9:E10", "A0:B1"}, 3},
           {{"A1:B1", "A2:B2", "C3:D4", "AA10:AB11"}, 4},
           {{"A1:B1", "A01:B2", "C3:D4"}, 3},
           {{"C3:D4", "A1:B1"}, 2},
       }) {
    std::string merges = "<mergeCells>";
    for (const std::string& ref : refs) merges += "<mergeCell ref=\"" + ref + "\"/>";
    merges += "</mergeCells>";
    SCOPED_TRACE(merges);
    auto [plainBook, plain] = readSheet(worksheetXml(kMergedCells, "", merges + settings));
    auto [generalBook, general] = readSheet(worksheetXml(kMergedCells, "<!-- x -->", merges + settings));
    EXPECT_EQ(plain->mergedRanges, general->mergedRanges);
    EXPECT_EQ(plain->mergedRefs, general->mergedRefs);
    EXPECT_EQ(plain->mergedRefCounter, general->mergedRefCounter);
    EXPECT_EQ(plain->hyperlinks, general->hyperlinks);
    EXPECT_EQ(plainBook->mergeChangedSheets, generalBook->mergeChangedSheets);
    EXPECT_EQ(plain->mergedRanges.size(), ranges);
    EXPECT_EQ(storedCellsOf(*plain), storedCellsOf(*general));
  }
}

// A fault after the list is reported at its place in the whole text (the
// part's own, as its sheet data closes itself).
TEST(PlainMergeCellsTest, AFaultAfterTheListIsReportedAsInTheWholeText) {
  std::string part =
      worksheetXml("", "", "<mergeCells><mergeCell ref=\"A1:B2\"/></mergeCells><x a=\"1\" a=\"2\"/>" + kLongComment);
  part.replace(part.find("<sheetData></sheetData>"), 23, "<sheetData/>");
  std::string expected;
  try {
    XmlDocument::parse(part, "xl/worksheets/sheet1.xml");
  } catch (const ExcelFormatException& error) {
    expected = error.what();
  }
  ASSERT_NE(expected.find("byte"), std::string::npos);
  try {
    readSheet(part);
    ADD_FAILURE() << "read a malformed part";
  } catch (const ExcelFormatException& error) {
    EXPECT_EQ(error.what(), expected);
  }
}

}  // namespace
}  // namespace qv::spreadsheet
