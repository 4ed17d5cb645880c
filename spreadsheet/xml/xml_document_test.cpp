/*
 * Exercises the XML tree layer: parsing text into a pugixml tree, looking nodes up by exact or
 * local name, gathering text, writing markup and letting several parsed texts share one tree. The
 * tests mostly parse a short literal, query it through the lookup helpers and compare names, text
 * or markup. The refusal cases expect ExcelFormatException and check that a failed parse leaves
 * the nodes already stored as they were. Nodes are only handles into a tree, so a document has to
 * stay alive while its nodes are read.
 */
#include "spreadsheet/xml/xml_document.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "spreadsheet/model/spreadsheet_exception.h"
#include "spreadsheet/xml/xml_queries.h"

namespace qv::spreadsheet {
namespace {

using ::testing::HasSubstr;

// Copies the names out of the handles, so that one comparison with a list checks which nodes were
// found and in what order.
std::vector<std::string> namesOf(const std::vector<pugi::xml_node>& nodes) {
  std::vector<std::string> names;
  for (pugi::xml_node node : nodes) names.emplace_back(node.name());
  return names;
}

// As written, but for line ends, which read as XML 1.0 has them (CR LF and
// a lone CR as LF, a CR written as a reference kept), as the tokenizer
// reads them.
TEST(XmlDocumentTest, KeepsTextAsWritten) {
  // The byte order mark and the declaration in front must not keep root() from being the si
  // element.
  XmlDocument document = XmlDocument::parse(
      "\xEF\xBB\xBF<?xml version=\"1.0\"?><si a=\"x\r\n\ty&amp;&#13;\">  <r><t> a\r\nb\rc&#13; </t></r> "
      "<t>&lt;one&gt;<![CDATA[<two>\r\n]]><!--no-->three</t></si>");
  pugi::xml_node si = document.root();
  ASSERT_STREQ(si.name(), "si");
  // CR LF folds to one LF and the tab stays a tab, while the CR given by &#13; is kept.
  EXPECT_EQ(attributeValue(si, "a"), "x\n\ty&\r");
  EXPECT_EQ(si.first_child().type(), pugi::node_pcdata);  // whitespace-only text stays
  EXPECT_STREQ(si.first_child().value(), "  ");
  EXPECT_EQ(innerText(childElement(si, "r")), " a\nb\nc\r ");
  pugi::xml_node t = childElement(si, "t");
  // Two text nodes and the CDATA section between them join up; the comment adds nothing. ownText()
  // below also leaves out the CDATA part.
  EXPECT_EQ(innerText(t), "<one><two>\nthree");
  EXPECT_EQ(ownText(t), "<one>three");
  // The three leading spaces are the two before r and the one that opens its text; the two after
  // the CR are the last of that text and the one between r and t.
  EXPECT_EQ(innerText(si), "   a\nb\nc\r  <one><two>\nthree");
}

TEST(XmlDocumentTest, FindsElementsByExactOrLocalName) {
  XmlDocument document = XmlDocument::parse(
      "<workbook><x:sheets><x:sheet r:id=\"rId1\"/></x:sheets><sheets><sheet name=\"A\"/>"
      "<other><sheet name=\"B\"/></other><sheet name=\"C\"/></sheets></workbook>");
  pugi::xml_node root = document.root();
  // Exact matching passes over x:sheet, which leaves A, B and C; local matching below counts it as
  // the fourth.
  EXPECT_EQ(namesOf(descendantElements(root, "sheet")), (std::vector<std::string>{"sheet", "sheet", "sheet"}));
  EXPECT_EQ(descendantElements(root, "sheet", NameMatch::Local).size(), 4u);
  EXPECT_EQ(namesOf(descendantElements(root)),
            (std::vector<std::string>{"x:sheets", "x:sheet", "sheets", "sheet", "other", "sheet", "sheet"}));
  // By local name x:sheets is met first, and it stands directly before the unprefixed sheets that
  // exact matching finds.
  EXPECT_EQ(childElement(root, "sheets").previous_sibling(), childElement(root, "sheets", NameMatch::Local));
  EXPECT_EQ(attributeValue(firstDescendant(root, "sheet", NameMatch::Local), "id", NameMatch::Local), "rId1");
  EXPECT_EQ(attributeValue(firstDescendant(root, "sheet"), "name"), "A");
  // Only direct children count: B lies inside other, so A and C remain.
  EXPECT_EQ(childElements(childElement(root, "sheets"), "sheet").size(), 2u);
  EXPECT_FALSE(childElement(root, "missing"));
  // An absent attribute gives nullopt, which a caller can tell from one that is present but empty.
  EXPECT_EQ(attributeValue(root, "missing"), std::nullopt);
}

TEST(XmlDocumentTest, AddsElementsAndWritesThemBack) {
  XmlDocument document = XmlDocument::parse("<Relationships><Relationship Id=\"rId1\"/></Relationships>");
  pugi::xml_node added = document.root().append_child("Relationship");
  added.append_attribute("Id").set_value("rId2");
  added.append_attribute("Target").set_value("a&b\r\n\"q\"");
  // In an attribute value both CR and LF are written as references, so the reread below gets them
  // back unchanged.
  EXPECT_EQ(writeXml(document.root()),
            "<Relationships><Relationship Id=\"rId1\"/><Relationship Id=\"rId2\" "
            "Target=\"a&amp;b&#13;&#10;&quot;q&quot;\"/></Relationships>");
  XmlDocument reread = XmlDocument::parse(writeXml(document.root()));
  EXPECT_EQ(attributeValue(childElements(reread.root(), "Relationship")[1], "Target"), "a&b\r\n\"q\"");

  XmlDocument built;
  pugi::xml_node t = built.document().append_child("si").append_child("t");
  t.append_child(pugi::node_pcdata).set_value("x\r\ny");
  // In text the CR LF is written raw, unlike in the attribute value above.
  EXPECT_EQ(writeXml(built.root()), "<si><t>x\r\ny</t></si>");
}

TEST(XmlDocumentTest, AppendsParsedItemsToOneDocument) {
  XmlDocument items;
  pugi::xml_node holder = items.document().append_child("items");
  pugi::xml_node first = items.appendParsed(holder, "<si><r><t>a\r\nb</t></r></si>");
  pugi::xml_node second = items.appendParsed(holder, "<si><t>c</t></si>");
  EXPECT_EQ(innerText(first), "a\nb");
  EXPECT_EQ(innerText(second), "c");
  EXPECT_EQ(childElements(holder, "si").size(), 2u);
  // The end tag does not match, so the parse throws, and the holder must still have exactly its
  // two earlier items.
  EXPECT_THROW(items.appendParsed(holder, "<si><t></si>", "xl/sharedStrings.xml"), ExcelFormatException);
  EXPECT_EQ(childElements(holder, "si").size(), 2u);
}

TEST(XmlDocumentTest, PartsParsedBesideShareOneTreeAndKeepTheirOwnNodes) {
  // Declared outside the block so that both parts are still there after the tree document is
  // destroyed.
  std::optional<XmlDocument> first, second;
  {
    XmlDocument tree;
    first.emplace(tree.parseBeside("<?xml version=\"1.0\"?><worksheet><a/></worksheet>"));
    EXPECT_THROW(tree.parseBeside("<worksheet><b></worksheet>", "xl/worksheets/sheet2.xml"), ExcelFormatException);
    EXPECT_THROW(tree.parseBeside("", "xl/worksheets/sheet2.xml"), ExcelFormatException);
    second.emplace(tree.parseBeside("<worksheet><c/></worksheet><!-- end -->"));
    // Two of the four calls threw, so a count of two shows that failures leave nothing at the top
    // level.
    EXPECT_EQ(std::distance(tree.document().begin(), tree.document().end()), 2);
  }
  // The tree outlives the document it was made in.
  EXPECT_STREQ(first->root().name(), "worksheet");
  EXPECT_TRUE(firstDescendant(first->document(), "a"));
  // A search from one part's document() must not reach the nodes of the other, although they share
  // a tree.
  EXPECT_FALSE(firstDescendant(first->document(), "c"));
  std::string markup;
  for (pugi::xml_node node : second->document().children()) markup += writeXml(node);
  EXPECT_EQ(markup, "<worksheet><c/></worksheet>");
}

TEST(XmlDocumentTest, RefusesWhatTheTokenizerRefuses) {
  // In order: a DOCTYPE with entity definitions, a mismatched end tag, a byte that is not UTF-8,
  // and an unknown entity.
  for (std::string xml : {"<!DOCTYPE lol [<!ENTITY a \"aaaa\"><!ENTITY b \"&a;&a;&a;\">]><r>&b;</r>", "<a><b></a>",
                          "<a>\xFF</a>", "<a>&unknown;</a>"}) {
    SCOPED_TRACE(xml);
    try {
      XmlDocument::parse(xml, "xl/workbook.xml");
      ADD_FAILURE() << "accepted";
    } catch (const ExcelFormatException& error) {
      EXPECT_EQ(error.part(), "xl/workbook.xml");
    }
  }
}

TEST(XmlDocumentTest, WalksDeepTreesWithoutRecursion) {
  const int depth = 100000;
  std::string xml;
  for (int i = 0; i < depth; ++i) xml += "<r>";
  xml += "x";
  for (int i = 0; i < depth; ++i) xml += "</r>";
  XmlDocument document = XmlDocument::parse(xml);
  // One less than the depth, because the root itself is not counted among its descendants.
  EXPECT_EQ(descendantElements(document.root()).size(), static_cast<std::size_t>(depth - 1));
  EXPECT_EQ(innerText(document.root()), "x");
  EXPECT_FALSE(firstDescendant(document.root(), "absent"));
  // Each element has content, so none is shortened to a self-closing tag and the output is as long
  // as the input.
  EXPECT_EQ(writeXml(document.root()).size(), xml.size());
}

}  // namespace
}  // namespace qv::spreadsheet
