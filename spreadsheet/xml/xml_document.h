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
class XmlDocument {
 public:
  // An empty document, to build elements in.
  XmlDocument();

  // Throws ExcelFormatException (with the part) for malformed text.
  static XmlDocument parse(std::string_view text, std::optional<std::string> part = std::nullopt);

  // Parses text as parse() does and appends its element under parent, a
  // node of this document; returns that element. Many small parsed items
  // (rich shared strings) share one document this way instead of costing
  // a document, and its first memory page, each.
  pugi::xml_node appendParsed(pugi::xml_node parent, std::string_view text,
                              std::optional<std::string> part = std::nullopt);

  // The document element; an empty node when there is none.
  pugi::xml_node root() const { return m_document->document_element(); }
  pugi::xml_document& document() { return *m_document; }
  const pugi::xml_document& document() const { return *m_document; }

 private:
  std::unique_ptr<pugi::xml_document> m_document;
};

}  // namespace qv::spreadsheet
