#pragma once

#include <string>
#include <string_view>

namespace qv::spreadsheet {

class XmlTokenizer;

// Writes events of an XmlTokenizer back as markup, for readers that rebuild
// a fragment (a rich shared string) while streaming.

// The current start element: its name and attributes as written, in order,
// values escaped; "/>" when the element closes itself.
void appendStartTag(std::string& out, const XmlTokenizer& event);
void appendEndTag(std::string& out, std::string_view name);
// Text content: "&", "<" and ">" escaped, a CR as "&#13;" (so that it reads
// back as a CR); everything else as is.
void appendEscapedText(std::string& out, std::string_view text);

}  // namespace qv::spreadsheet
