#include "spreadsheet/model/workbook.h"
#include "spreadsheet/xlsx/decode_workbook.h"
#include "spreadsheet/xlsx/test_package.h"
#include "spreadsheet/xlsx/xlsx_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv::spreadsheet {
namespace {

using testing::kMainNs;
using testing::kRelNs;
using testing::TestPackage;
using testing::worksheetXml;

// Everything the workbook part gives a decoded workbook, in one text.
std::string workbookSummary(const Workbook& workbook) {
  const XlsxReader& reader = xlsxReaderOf(const_cast<Workbook&>(workbook));
  std::string summary = "sheets:";
  for (const auto& sheet : workbook.sheets) {
    auto id = reader.pendingSheetIds.find(sheet->name());
    summary += " [" + sheet->name() + "]";
    if (id != reader.pendingSheetIds.end()) summary += "=" + id->second.value_or("(none)");
  }
  summary += "\nnames:";
  for (const DefinedName& name : workbook.definedNames) {
    summary += " [" + name.name + "|" + name.formula + "|" +
               (name.localSheetId ? std::to_string(*name.localSheetId) : "-") + "|" + name.comment.value_or("-") + "|" +
               (name.hidden ? "hidden" : "shown") + "]";
  }
  if (workbook.protection)
    summary += "\nprotection: " + std::to_string(workbook.protection->lockStructure) +
               std::to_string(workbook.protection->lockWindows);
  summary += "\ndate1904: " + std::to_string(reader.date1904) + "\nids:";
  for (const std::string& id : reader.relationshipIds) summary += " " + id;
  return summary;
}

// The workbook part is read from the tokenizer's events when it is spelt
// the usual way and from its parsed document when it binds the main or the
// relationships namespace to an uncommon prefix: over a table of parts,
// both readings give the same workbook. In the body, "~" stands for the
// main namespace's prefix and "%" for the relationships namespace's; the
// case without a shared strings part also collects the sheets' r:ids.
TEST(WorkbookPartTest, EventsAndParsedDocumentGiveTheSameWorkbook) {
  const char* bodies[] = {
      "<~sheets><~sheet name=\"A\" sheetId=\"1\" %id=\"rId1\"/><~sheet name=\"B&amp;&#x43;\" %id=\"rId&#50;\"/>"
      "</~sheets>",
      "<~sheets><~sheet name=\"A\" %id=\"rId1\"/><~sheet name=\"A\" %id=\"rId2\"/><~sheet name=\"NoId\"/>"
      "<~sheet %id=\"rId2\"/><o:sheet xmlns:o=\"urn:other\" name=\"Other\" %id=\"rId1\"/></~sheets>",
      "<~workbookPr date1904=\"true\"/><~workbookPr date1904=\"0\"/><~workbookProtection lockWindows=\"1\"/>"
      "<~workbookProtection lockStructure=\"1\"/><~sheets><~sheet name=\"A\" %id=\"rId1\"/></~sheets>",
      "<~workbookPr/><~sheets><~sheet name=\"A\" %id=\"rId1\"/></~sheets>"
      "<~definedNames><~definedName name=\"N1\" localSheetId=\"1\" hidden=\"1\">A!$A$1</~definedName>"
      "<~definedName name=\"Empty\"/><~definedName>NoName</~definedName>"
      "<~definedName name=\"Mixed\" comment=\"c&lt;\" localSheetId=\"x\">A!&amp;<![CDATA[<b>]]>&#x41;"
      "<~x>inner<~y/></~x>\r\n tail<!-- note --><?pi x?>end</~definedName>"
      "<~definedName name=\"Blank\"> \r\n </~definedName></~definedNames>"
      "<~definedNames><~definedName name=\"Second\">ignored</~definedName></~definedNames>",
      "<~sheets><~sheet name=\"A\" %id=\"rId1\"/></~sheets><~definedNames><~group><~definedName name=\"Deep\">x"
      "</~definedName></~group><~definedName name=\"Direct\">y<~definedName name=\"Inner\">z</~definedName>"
      "</~definedName></~definedNames>",
      "<~sheets><~sheet name=\"A\" %id=\"rId1\"/></~sheets><~definedNames/>"
      "<~definedNames><~definedName name=\"Later\">z</~definedName></~definedNames>",
  };
  auto spelt = [](std::string body, const std::string& main, const std::string& relationships) {
    for (std::size_t at; (at = body.find('~')) != std::string::npos;) body.replace(at, 1, main);
    for (std::size_t at; (at = body.find('%')) != std::string::npos;) body.replace(at, 1, relationships);
    const std::string mainPrefix = main.empty() ? "" : ":" + main.substr(0, main.size() - 1);
    const std::string relPrefix = relationships.substr(0, relationships.size() - 1);
    return "<" + main + "workbook xmlns" + mainPrefix + "=\"" + kMainNs + "\" xmlns:" + relPrefix + "=\"" + kRelNs +
           "\">" + body + "</" + main + "workbook>";
  };
  for (const char* body : bodies) {
    for (bool withSharedStrings : {true, false}) {
      SCOPED_TRACE(std::string(body) + (withSharedStrings ? "" : " without shared strings"));
      auto decode = [&](const std::string& part) {
        TestPackage package;
        package.sheet("A", worksheetXml("")).sheet("B", worksheetXml("")).part("xl/workbook.xml", part);
        if (!withSharedStrings) package.without("xl/sharedStrings.xml");
        return workbookSummary(*decodeWorkbook(package.build()));
      };
      const std::string events = decode(spelt(body, "", "r:"));
      EXPECT_EQ(events, decode(spelt(body, "x:", "r:")));
      EXPECT_EQ(events, decode(spelt(body, "", "rel:")));
    }
  }
}

// A name met again makes no second sheet and its later r:id wins, whether
// the workbook part is read into a workbook without sheets or, without a
// shared strings part, a second time into the sheets of the first reading.
TEST(WorkbookPartTest, RepeatedSheetNamesMakeOneSheetEach) {
  const std::string part = std::string("<workbook xmlns=\"") + kMainNs + "\" xmlns:r=\"" + kRelNs +
                           "\"><sheets><sheet name=\"A\" r:id=\"rId1\"/><sheet name=\"B\" r:id=\"rId2\"/>"
                           "<sheet name=\"A\" r:id=\"rId2\"/><sheet name=\"B\"/></sheets></workbook>";
  for (bool withSharedStrings : {true, false}) {
    SCOPED_TRACE(withSharedStrings ? "with shared strings" : "without shared strings");
    TestPackage package;
    package.sheet("A", worksheetXml("")).sheet("B", worksheetXml("")).part("xl/workbook.xml", part);
    if (!withSharedStrings) package.without("xl/sharedStrings.xml");
    auto workbook = decodeWorkbook(package.build());
    const std::string summary = workbookSummary(*workbook);
    EXPECT_EQ(summary.substr(0, summary.find('\n')), "sheets: [A]=rId2 [B]=(none)");
    EXPECT_EQ(workbook->pendingSheets, (std::vector<std::string>{"A", "B"}));
  }
}

}  // namespace
}  // namespace qv::spreadsheet
