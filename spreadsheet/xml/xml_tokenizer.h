#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "spreadsheet/xml/xml_names.h"

namespace qv::spreadsheet {

enum class XmlEventKind {
  StartElement,
  EndElement,
  Text,
  CData,
  Comment,
  ProcessingInstruction,
  EndOfDocument,
};

struct XmlAttribute {
  std::string_view name;
  std::string_view value;  // references resolved
};

// A forward (pull) reader of XML events over text it does not own. The text
// must outlive the tokenizer. A self-closing element gives one StartElement
// with isSelfClosing() and no EndElement. Text keeps its line ends (CR LF
// stays) and whitespace-only text is reported; references are resolved.
// Whitespace outside the root element is not reported.
//
// The whole text is checked as strict UTF-8 up front and every event is
// checked for well-formedness: one root element, matching end tags, quoted
// attributes without '<' and without duplicates, known references only. A
// DOCTYPE is refused (no DTD is ever read, so no entity can expand). Any
// fault is an ExcelFormatException naming the byte offset and the part;
// after one, the tokenizer is not used further.
//
// Views returned for the current event (names, values, text) stay valid
// until the next call of next(); most point into the text itself, and
// resolved references use buffers the tokenizer reuses, so reading a large
// sheet allocates nothing per event.
class XmlTokenizer {
 public:
  explicit XmlTokenizer(std::string_view text, std::optional<std::string> part = std::nullopt);

  XmlEventKind next();
  XmlEventKind kind() const noexcept { return m_kind; }

  // Element name as written (start and end); the target of a processing
  // instruction.
  std::string_view name() const noexcept { return m_name; }
  std::string_view localName() const noexcept { return qv::spreadsheet::localName(m_name); }
  bool isSelfClosing() const noexcept { return m_selfClosing; }

  // Attributes of the current start element, in document order.
  std::size_t attributeCount() const noexcept { return m_attributes.size(); }
  XmlAttribute attribute(std::size_t index) const;
  std::optional<std::string_view> attributeValue(std::string_view name, NameMatch match = NameMatch::Exact) const;

  // Text: the characters with references resolved. CData, Comment and
  // ProcessingInstruction: their content as written.
  std::string_view text() const noexcept { return m_text; }

  // Elements open around the current position (a start element counts
  // itself unless it closes itself).
  std::size_t depth() const noexcept { return m_open.size(); }
  // Byte offset in the text where the current event begins.
  std::size_t offset() const noexcept { return m_eventStart; }

 private:
  struct RawAttribute {
    std::string_view name;
    std::string_view raw;    // the value as written
    std::size_t resolvedAt;  // into m_values, when the value holds a reference
    std::size_t resolvedSize;
    bool resolved;
  };

  XmlEventKind readMarkup();
  XmlEventKind readText();
  XmlEventKind readStartTag();
  XmlEventKind readEndTag();
  XmlEventKind readDelimited(XmlEventKind kind, std::size_t openLength, std::string_view close);
  XmlEventKind readProcessingInstruction();
  void checkDuplicateAttributes();
  void readAttributes();
  std::string_view readName();
  void skipWhitespace();
  void resolveReferences(std::string_view raw, std::string& out);
  XmlEventKind finish();
  [[noreturn]] void fail(const std::string& reason, std::size_t at) const;

  std::string_view m_input;
  std::optional<std::string> m_part;
  std::size_t m_pos = 0;
  std::size_t m_eventStart = 0;
  bool m_rootSeen = false;
  bool m_finished = false;

  XmlEventKind m_kind = XmlEventKind::EndOfDocument;
  std::string_view m_name;
  std::string_view m_text;
  bool m_selfClosing = false;
  std::vector<RawAttribute> m_attributes;
  std::vector<std::string_view> m_open;
  std::string m_textBuffer;
  std::string m_values;
  std::vector<std::string_view> m_sortedNames;
};

}  // namespace qv::spreadsheet
