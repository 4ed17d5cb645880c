#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "spreadsheet/model/spreadsheet_exception.h"
#include "spreadsheet/xml/utf8_validation.h"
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

// The text in pieces of one size.
class Pieces : public XmlTextSource {
 public:
  Pieces(std::string_view text, std::size_t size) : m_rest(text), m_size(size) {}
  std::string_view next() override {
    std::string_view piece = m_rest.substr(0, std::min(m_size, m_rest.size()));
    m_rest.remove_prefix(piece.size());
    return piece;
  }

 private:
  std::string_view m_rest;
  std::size_t m_size;
};

// Every event with its name, attributes, text and offset, ended by the
// error that stops the tokenizer, if any.
std::string transcript(XmlTokenizer& tokenizer) {
  std::string lines;
  try {
    for (XmlEventKind kind; (kind = tokenizer.next()) != XmlEventKind::EndOfDocument;) {
      lines += std::to_string(static_cast<int>(kind)) + "@" + std::to_string(tokenizer.offset()) + " ";
      lines.append(tokenizer.name()).append("|").append(tokenizer.text());
      for (std::size_t i = 0; i < tokenizer.attributeCount(); ++i)
        lines.append("|").append(tokenizer.attribute(i).name).append("=").append(tokenizer.attribute(i).value);
      lines += tokenizer.isSelfClosing() ? "/\n" : "\n";
    }
  } catch (const ExcelFormatException& error) {
    lines += error.message();
  }
  return lines;
}

// Text the tokenizer reads in pieces gives the events, offsets and errors
// it gives read whole (the encoding checks, left to a source, aside).
void streamsAsIfWhole(std::string_view text) {
  if (text.empty() || findInvalidUtf8(text) || text.find('\0') != std::string_view::npos) return;
  XmlTokenizer whole(text);
  Pieces pieces(text, static_cast<unsigned char>(text[0]) % 13 + 1);
  XmlTokenizer streamed(pieces, std::nullopt, 1);
  if (transcript(whole) != transcript(streamed)) __builtin_trap();
}

}  // namespace

// Whatever the tokenizer accepts, the document parser must accept too, and
// the tree must survive the queries and writing back.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  streamsAsIfWhole(text);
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
