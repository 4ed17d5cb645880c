#include "spreadsheet/xml/xml_event_writer.h"

#include "spreadsheet/xml/xml_tokenizer.h"

namespace qv::spreadsheet {

namespace {

// Attribute values also escape the double quote that delimits them. A CR,
// which a reader's line-end normalisation would turn into LF, is written as
// a reference.
void appendEscaped(std::string& out, std::string_view text, bool attribute) {
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '\r': out += "&#13;"; break;
      case '"': out += attribute ? "&quot;" : "\""; break;
      default: out += c;
    }
  }
}

}  // namespace

void appendStartTag(std::string& out, const XmlTokenizer& event) {
  out += '<';
  out += event.name();
  for (std::size_t i = 0; i < event.attributeCount(); ++i) {
    XmlAttribute attribute = event.attribute(i);
    out += ' ';
    out += attribute.name;
    out += "=\"";
    appendEscaped(out, attribute.value, true);
    out += '"';
  }
  out += event.isSelfClosing() ? "/>" : ">";
}

void appendEndTag(std::string& out, std::string_view name) {
  out += "</";
  out += name;
  out += '>';
}

void appendEscapedText(std::string& out, std::string_view text) { appendEscaped(out, text, false); }

}  // namespace qv::spreadsheet
