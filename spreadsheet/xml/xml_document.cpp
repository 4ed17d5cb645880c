/*
 * Turns XML text into pugixml trees in two passes: the tokenizer first reads the text to its end,
 * then pugixml builds the nodes. A document is a shared pointer to a tree plus a top node, either
 * the tree's document node or a holder element below it. Lookups start at that top node, so
 * documents sharing a tree do not see each other's elements.
 */
#include "spreadsheet/xml/xml_document.h"

#include "spreadsheet/model/spreadsheet_exception.h"
#include "spreadsheet/xml/xml_tokenizer.h"

namespace qv::spreadsheet {

namespace {

// Line ends normalised as XML 1.0 says (parse_eol, as the tokenizer reads
// them), no attribute whitespace conversion, no doctype, comments or
// processing instructions.
constexpr unsigned int kParseFlags = pugi::parse_escapes | pugi::parse_cdata | pugi::parse_ws_pcdata | pugi::parse_eol;

// The events are dropped; malformed text shows itself by the exception that next() throws.
void checkWellFormed(std::string_view text, const std::optional<std::string>& part) {
  XmlTokenizer tokenizer(text, part);
  while (tokenizer.next() != XmlEventKind::EndOfDocument) {
  }
}

[[noreturn]] void throwParseError(const pugi::xml_parse_result& result, std::optional<std::string> part) {
  throw ExcelFormatException(
      "Malformed XML at byte " + std::to_string(result.offset) + ": " + result.description() + ".", std::move(part));
}

}  // namespace

// Initialising m_top reads *m_tree, so m_tree must stay declared before m_top.
XmlDocument::XmlDocument() : m_tree(std::make_shared<pugi::xml_document>()), m_top(*m_tree) {}

XmlDocument::XmlDocument(std::shared_ptr<pugi::xml_document> tree, pugi::xml_node top)
    : m_tree(std::move(tree)), m_top(top) {}

XmlDocument XmlDocument::parse(std::string_view text, std::optional<std::string> part) {
  checkWellFormed(text, part);
  XmlDocument parsed;
  pugi::xml_parse_result result =
      parsed.m_tree->load_buffer(text.data(), text.size(), kParseFlags, pugi::encoding_utf8);
  if (!result) throwParseError(result, std::move(part));
  return parsed;
}

XmlDocument XmlDocument::parseBeside(std::string_view text, std::optional<std::string> part) {
  // Runs before the holder is added, so a throw here leaves the shared tree untouched.
  checkWellFormed(text, part);
  pugi::xml_node holder = m_tree->append_child("part");
  pugi::xml_parse_result result = holder.append_buffer(text.data(), text.size(), kParseFlags, pugi::encoding_utf8);
  if (!result) {
    m_tree->remove_child(holder);
    throwParseError(result, std::move(part));
  }
  return XmlDocument(m_tree, holder);
}

XmlDocument XmlDocument::copyBeside(const XmlDocument& source) {
  // A holder is copied whole, its children in the same walk: no holder
  // is made and no child list walked here.
  if (source.m_top.type() == pugi::node_element) return XmlDocument(m_tree, m_tree->append_copy(source.m_top));
  // The source's top is no element here, and pugixml will not copy a document node below another
  // node, so its children are copied singly.
  pugi::xml_node holder = m_tree->append_child("part");
  for (pugi::xml_node child : source.m_top.children()) holder.append_copy(child);
  return XmlDocument(m_tree, holder);
}

void XmlDocument::removeBeside() {
  m_top.parent().remove_child(m_top);
  m_top = pugi::xml_node();
}

pugi::xml_node XmlDocument::root() const {
  // Whitespace text is kept as nodes, so the first child need not be an element.
  for (pugi::xml_node child : m_top.children())
    if (child.type() == pugi::node_element) return child;
  return {};
}

pugi::xml_node XmlDocument::appendParsed(pugi::xml_node parent, std::string_view text,
                                         std::optional<std::string> part) {
  checkWellFormed(text, part);
  // Marks where the new nodes begin: with two children present, the search below starts at the
  // third.
  pugi::xml_node before = parent.last_child();
  pugi::xml_parse_result result = parent.append_buffer(text.data(), text.size(), kParseFlags, pugi::encoding_utf8);
  if (!result) throwParseError(result, std::move(part));
  for (pugi::xml_node added = before ? before.next_sibling() : parent.first_child(); added;
       added = added.next_sibling()) {
    if (added.type() == pugi::node_element) return added;
  }
  return {};
}

}  // namespace qv::spreadsheet
