#include "spreadsheet/xml/xml_document.h"

#include "spreadsheet/model/spreadsheet_exception.h"
#include "spreadsheet/xml/xml_tokenizer.h"

namespace qv::spreadsheet {

namespace {

// No parse_eol (CR LF survives), no attribute whitespace conversion, no
// doctype, comments or processing instructions.
constexpr unsigned int kParseFlags = pugi::parse_escapes | pugi::parse_cdata | pugi::parse_ws_pcdata;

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

XmlDocument::XmlDocument() : m_document(std::make_unique<pugi::xml_document>()) {}

XmlDocument XmlDocument::parse(std::string_view text, std::optional<std::string> part) {
  checkWellFormed(text, part);
  XmlDocument parsed;
  pugi::xml_parse_result result =
      parsed.m_document->load_buffer(text.data(), text.size(), kParseFlags, pugi::encoding_utf8);
  if (!result) throwParseError(result, std::move(part));
  return parsed;
}

pugi::xml_node XmlDocument::appendParsed(pugi::xml_node parent, std::string_view text,
                                         std::optional<std::string> part) {
  checkWellFormed(text, part);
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
