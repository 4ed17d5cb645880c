#include "spreadsheet/xlsx/sheet_part_tree.h"

#include "spreadsheet/model/spreadsheet_exception.h"
#include "spreadsheet/xlsx/part_reading.h"
#include "spreadsheet/xml/xml_queries.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv::spreadsheet {
namespace {

std::string markupOf(const XmlDocument& document) {
  std::string markup;
  for (pugi::xml_node node : document.document().children()) markup += writeXml(node);
  return markup;
}

// The document a sheet part's text gives, or the failure's message.
template <typename Parse>
std::string outcomeOf(Parse parse) {
  try {
    return markupOf(parse());
  } catch (const ExcelFormatException& error) {
    return std::string("error: ") + error.what();
  }
}

// Each text read many times through one tree, after and between others,
// reads as a fresh parse of it does: repeated texts come as copies.
TEST(SheetPartTreeTest, RepeatedTextsReadAsAFreshParse) {
  const std::vector<std::string> texts = {
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet xmlns=\"http://schemas.openxmlformats.org/"
      "spreadsheetml/2006/main\" xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
      "<sheetData/></worksheet>",
      "<x:worksheet xmlns:x=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><x:sheetData/>"
      "<x:mergeCells><x:mergeCell ref=\"A1:B2\"/></x:mergeCells></x:worksheet>",
      "<worksheet>\r\n <headerFooter><oddHeader a=\"&lt;\">&amp;L<![CDATA[<b>]]> </oddHeader></headerFooter>"
      "<!--note--><?pi x?></worksheet>",
      "<worksheet><sheetData/><dimension ref=\"" + std::string(5000, 'A') + "\"/></worksheet>",
      "<worksheet><sheetData></worksheet>",
      "",
  };
  const std::vector<std::size_t> order = {0, 0, 0, 1, 1, 0, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 1, 0, 0};
  SheetPartTree tree;
  for (std::size_t index : order) {
    const std::string& text = texts[index];
    const std::string path = "xl/worksheets/sheet" + std::to_string(index) + ".xml";
    std::string fresh = outcomeOf([&] {
      XmlDocument host;
      return parsePartTextBeside(host, text, path);
    });
    EXPECT_EQ(outcomeOf([&] { return tree.parse(text, path); }), fresh) << "text " << index;
  }
}

// A copy is the sheet's own: a change to one sheet's document reaches
// neither the sheets read before it nor those read after.
TEST(SheetPartTreeTest, CopiesAreChangedAlone) {
  const std::string text = "<worksheet a=\"1\"><sheetData/></worksheet>";
  SheetPartTree tree;
  std::vector<XmlDocument> documents;
  for (int i = 0; i < 3; ++i) documents.push_back(tree.parse(text, "p"));
  documents[1].root().attribute("a").set_value("changed");
  documents[1].root().append_child("added");
  documents.push_back(tree.parse(text, "p"));
  const std::string unchanged = markupOf(XmlDocument::parse(text));
  for (std::size_t i : {0u, 2u, 3u}) EXPECT_EQ(markupOf(documents[i]), unchanged) << i;
  EXPECT_EQ(markupOf(documents[1]), "<worksheet a=\"changed\"><sheetData/><added/></worksheet>");
}

}  // namespace
}  // namespace qv::spreadsheet
