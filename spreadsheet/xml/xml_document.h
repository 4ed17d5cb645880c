#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace qv::spreadsheet {

// A parsed part, held as a pugixml tree. Parsing first runs the text through
// XmlTokenizer, so both modes agree on what is malformed (strict UTF-8, no
// DOCTYPE, matching tags, known references), then builds the tree keeping
// what the readers need: references resolved, whitespace-only text kept as
// text nodes, CR LF left as written in text and attributes, CDATA kept.
// Comments, processing instructions and the declaration are not kept.
//
// Nodes stay valid while the document lives, also when the document is
// moved. Elements may be added through the pugixml API on document().
//
// A document may share its tree with others (parseBeside): many small
// parts then cost one tree, not a first memory page each. Its nodes lie
// below a holder element of its own, and the tree lives while any of the
// documents sharing it does.
class XmlDocument {
 public:
  // An empty document, to build elements in.
  XmlDocument();
  XmlDocument(XmlDocument&&) = default;
  XmlDocument& operator=(XmlDocument&&) = default;
  XmlDocument(const XmlDocument&) = delete;
  XmlDocument& operator=(const XmlDocument&) = delete;

  // Throws ExcelFormatException (with the part) for malformed text.
  static XmlDocument parse(std::string_view text, std::optional<std::string> part = std::nullopt);
  // Parses text as parse() does into this document's tree, below a new
  // holder element at the tree's top; the result shares the tree and
  // holds only what the text made. Malformed text adds nothing.
  XmlDocument parseBeside(std::string_view text, std::optional<std::string> part = std::nullopt);
  // A copy of the source, a document sharing this one's tree, below a new
  // holder element as parseBeside makes one. The copy shares the source's
  // strings that lie in the parsed text rather than copying them; either
  // document may still be changed without the other seeing it.
  XmlDocument copyBeside(const XmlDocument& source);
  // Removes a document made by parseBeside or copyBeside from the tree it
  // shares, leaving it without nodes; copies made of it keep theirs.
  void removeBeside();

  // Parses text as parse() does and appends its element under parent, a
  // node of this document; returns that element. Many small parsed items
  // (rich shared strings) share one document this way instead of costing
  // a document, and its first memory page, each.
  pugi::xml_node appendParsed(pugi::xml_node parent, std::string_view text,
                              std::optional<std::string> part = std::nullopt);

  // The document element; an empty node when there is none.
  pugi::xml_node root() const;
  // The node that holds the document's top-level nodes: the pugixml
  // document itself, or the holder element of a shared tree. Its
  // children, written one after another, are the document's markup.
  pugi::xml_node document() const { return m_top; }

 private:
  XmlDocument(std::shared_ptr<pugi::xml_document> tree, pugi::xml_node top);

  std::shared_ptr<pugi::xml_document> m_tree;
  pugi::xml_node m_top;
};

}  // namespace qv::spreadsheet
