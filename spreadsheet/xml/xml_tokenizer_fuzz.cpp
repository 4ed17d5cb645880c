#include <cstddef>
#include <cstdint>
#include <string>

#include "spreadsheet/model/spreadsheet_exception.h"
#include "spreadsheet/xml/xml_document.h"
#include "spreadsheet/xml/xml_event_writer.h"
#include "spreadsheet/xml/xml_queries.h"
#include "spreadsheet/xml/xml_tokenizer.h"

using namespace qv::spreadsheet;

namespace {

// Streams the text, rebuilding its elements as the shared strings reader
// does; true when the tokenizer accepts the whole text.
bool streams(std::string_view text) {
  try {
    XmlTokenizer tokenizer(text);
    std::string markup;
    for (XmlEventKind kind; (kind = tokenizer.next()) != XmlEventKind::EndOfDocument;) {
      if (kind == XmlEventKind::StartElement) appendStartTag(markup, tokenizer);
      if (kind == XmlEventKind::EndElement) appendEndTag(markup, tokenizer.name());
      if (kind == XmlEventKind::Text) appendEscapedText(markup, tokenizer.text());
      for (std::size_t i = 0; i < tokenizer.attributeCount(); ++i) tokenizer.attribute(i);
      if (markup.size() > (1 << 16)) markup.clear();
    }
    return true;
  } catch (const ExcelFormatException&) {
    return false;
  }
}

}  // namespace

// Whatever the tokenizer accepts, the document parser must accept too, and
// the tree must survive the queries and writing back.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  if (!streams(text)) return 0;
  try {
    XmlDocument document = XmlDocument::parse(text);
    pugi::xml_node root = document.root();
    descendantElements(root, "t", NameMatch::Local);
    innerText(root);
    std::string written = writeXml(root);
    XmlDocument::parse(written);
    if (!document.appendParsed(root, text)) __builtin_trap();
  } catch (const ExcelFormatException&) {
    __builtin_trap();
  }
  return 0;
}
