#include "spreadsheet/xml/xml_event_writer.h"

#include "spreadsheet/xml/xml_tokenizer.h"

namespace qv::spreadsheet {

namespace {

void appendEscapedAttribute(std::string& out, std::string_view value) {
    for (char c : value) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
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
        appendEscapedAttribute(out, attribute.value);
        out += '"';
    }
    out += event.isSelfClosing() ? "/>" : ">";
}

void appendEndTag(std::string& out, std::string_view name) {
    out += "</";
    out += name;
    out += '>';
}

void appendEscapedText(std::string& out, std::string_view text) {
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            default: out += c;
        }
    }
}

}  // namespace qv::spreadsheet
