#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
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

// Text handed to a tokenizer piece by piece.
class XmlTextSource {
 public:
  virtual ~XmlTextSource() = default;
  // The next piece, valid until the next call; empty once the text ends.
  virtual std::string_view next() = 0;
};

// A forward (pull) reader of XML events over text it does not own. The text
// must outlive the tokenizer. A self-closing element gives one StartElement
// with isSelfClosing() and no EndElement. Line ends in text, CDATA and
// attribute values read as XML 1.0 has them: CR LF and a lone CR as LF,
// before references are resolved (so a CR written as &#13; stays a CR).
// Whitespace-only text is reported; whitespace outside the root element is
// not.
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
//
// Over a source, the tokenizer keeps only the text from the event it reads
// on: pieces are taken as an event needs them (small ones gathered up to
// the gathering size first), and an event cut by the end of the text held
// is read again once more has come. The events and their offsets are those
// of the whole text; its checks for UTF-8 and NUL characters are the
// source's, which alone sees every byte.
//
// A tokenizer reads with its thread's spare buffers, which keep their memory
// from one tokenizer to the next, so that many small parts read one after
// another do not grow them from nothing each (one made while another reads
// grows buffers of its own). The part's name is copied.
class XmlTokenizer {
 public:
  explicit XmlTokenizer(std::string_view text, std::optional<std::string_view> part = std::nullopt);
  explicit XmlTokenizer(XmlTextSource& source, std::optional<std::string_view> part = std::nullopt,
                        std::size_t gather = 4096);

  XmlEventKind next();
  XmlEventKind kind() const noexcept { return m_kind; }

  // The error the tokenizer raises for a NUL character at the offset.
  [[noreturn]] static void raiseNulCharacter(std::size_t offset, const std::optional<std::string>& part);

  // Element name as written (start and end); the target of a processing
  // instruction.
  std::string_view name() const noexcept { return m_name; }
  std::string_view localName() const noexcept { return qv::spreadsheet::localName(m_name); }
  bool isSelfClosing() const noexcept { return m_selfClosing; }

  // Attributes of the current start element, in document order.
  std::size_t attributeCount() const noexcept { return m_buffers->attributes.size(); }
  XmlAttribute attribute(std::size_t index) const;
  std::optional<std::string_view> attributeValue(std::string_view name, NameMatch match = NameMatch::Exact) const;

  // Text: the characters with references resolved. CData, Comment and
  // ProcessingInstruction: their content as written.
  std::string_view text() const noexcept { return m_text; }

  // Elements open around the current position (a start element counts
  // itself unless it closes itself).
  std::size_t depth() const noexcept { return m_buffers->openEnds.size(); }
  // Byte offset in the text where the current event begins.
  std::size_t offset() const noexcept { return m_base + m_eventStart; }
  // Whether a CR has come in the text so far: only then can a text or value
  // change under line-end normalisation (a reader's own pass over the text
  // ahead must leave such text to the events).
  bool mayHoldReturn() const noexcept { return m_mayHoldReturn; }

  // For a reader's own pass over markup it knows well: the text held from
  // where the next event begins (it may end anywhere while the source has
  // more), empty outside the root element. skipAhead passes over the first
  // length bytes of it, which the caller has found to hold only whole
  // elements, well-formed by every check next() makes, that open and close
  // within them: no event is reported for them. enterAhead passes over a
  // start tag so found, of an element named name that stays open, and
  // leaveAhead over an end tag so found, when the innermost open element
  // is named name (false, passing over nothing, when it is not).
  std::string_view textAhead() const noexcept {
    return m_buffers->openEnds.empty() ? std::string_view() : m_input.substr(m_pos);
  }
  void skipAhead(std::size_t length) noexcept { m_pos += length; }
  void enterAhead(std::size_t length, std::string_view name);
  bool leaveAhead(std::size_t length, std::string_view name);

 private:
  struct RawAttribute {
    std::string_view name;
    std::string_view raw;    // the value as written
    std::size_t resolvedAt;  // into m_values, when the value holds a reference
    std::size_t resolvedSize;
    bool resolved;
  };

  // Thrown where an event runs past the text held while the source has
  // more; next() then reads the event again with the next piece added.
  struct NeedMoreText {};

  // What grows as a text is read.
  struct Buffers {
    bool busy = false;
    std::string part;
    std::string held;
    std::vector<RawAttribute> attributes;
    // The names of the open elements, one after another, and where each
    // ends; past the last end the string holds what closed elements left.
    std::string openNames;
    std::vector<std::size_t> openEnds;
    std::string textBuffer;
    std::string values;
    std::vector<std::string_view> sortedNames;
  };
  // The buffers a tokenizer reads with: the thread's spare ones, emptied
  // when it ends (their memory kept unless it grew large), or its own while
  // another tokenizer of the thread holds those.
  class BufferLease {
   public:
    BufferLease();
    ~BufferLease();
    BufferLease(const BufferLease&) = delete;
    BufferLease& operator=(const BufferLease&) = delete;
    Buffers* operator->() const noexcept { return m_buffers; }

   private:
    static thread_local Buffers s_spare;
    Buffers* m_buffers;
    std::unique_ptr<Buffers> m_own;
  };

  void notePart(std::optional<std::string_view> part);

  XmlEventKind readEvent();
  void takeMoreText(std::size_t keepFrom);
  bool pastEnd(std::size_t position) const;
  [[noreturn]] static void throwNeedMoreText();
  std::size_t findFrom(std::string_view what, std::size_t from) const;
  void pushOpenName(std::string_view name);
  // Whether the innermost open element, of which there is one, is named so.
  bool isOpenName(std::string_view name) const;
  std::string_view openName() const;
  XmlEventKind readMarkup();
  XmlEventKind readText();
  XmlEventKind readStartTag();
  XmlEventKind readEndTag();
  XmlEventKind readDelimited(XmlEventKind kind, std::size_t openLength, std::string_view close);
  XmlEventKind readProcessingInstruction();
  void checkDuplicateAttributes();
  void readAttributes();
  std::size_t valueEnd(std::size_t valueAt, char quote);
  std::string_view readName();
  void skipWhitespace();
  void resolveReferences(std::string_view raw, std::string& out);
  void appendPlainText(std::string_view raw, std::string& out) const;
  XmlEventKind finish();
  std::optional<std::string> part() const;
  [[noreturn]] void fail(const std::string& reason, std::size_t at) const;
  [[noreturn]] static void raiseMalformed(const std::string& reason, std::size_t at,
                                          const std::optional<std::string>& part);

  std::string_view m_input;
  // The part's name, in m_buffers->part.
  bool m_hasPart = false;
  BufferLease m_buffers;
  // Over a source: the text held (m_input views it, in m_buffers->held, or
  // the end of the source's last piece when borrowed), its offset in the
  // whole text, and whether the source has more; the last piece and how
  // much of it is held.
  XmlTextSource* m_source = nullptr;
  std::size_t m_gather = 0;
  std::size_t m_base = 0;
  bool m_more = false;
  bool m_borrowed = false;
  std::string_view m_piece;
  std::size_t m_pieceTaken = 0;
  std::size_t m_pos = 0;
  std::size_t m_eventStart = 0;
  bool m_rootSeen = false;
  bool m_finished = false;
  // Set once a CR is in the text taken: the text without one, by far the
  // most, reads without a look for it.
  bool m_mayHoldReturn = false;

  XmlEventKind m_kind = XmlEventKind::EndOfDocument;
  std::string_view m_name;
  std::string_view m_text;
  bool m_selfClosing = false;
  // What the attribute value valueEnd last read holds.
  bool m_valueHasLess = false;
  bool m_valueHasReference = false;
};

// Inline, as the readers' own passes enter and leave elements (rows) by
// the million. The names are written over what closed elements left: the
// string only grows. Names are short, and a loop copies and compares them for less
// than a call of the library's.
inline void XmlTokenizer::pushOpenName(std::string_view name) {
  Buffers& buffers = *m_buffers.operator->();
  const std::size_t at = buffers.openEnds.empty() ? 0 : buffers.openEnds.back();
  if (buffers.openNames.size() - at < name.size())
    buffers.openNames.resize(std::max(2 * buffers.openNames.size(), at + name.size()));
  char* const to = buffers.openNames.data() + at;
  for (std::size_t i = 0; i < name.size(); ++i) to[i] = name[i];
  buffers.openEnds.push_back(at + name.size());
}

inline bool XmlTokenizer::isOpenName(std::string_view name) const {
  const std::vector<std::size_t>& ends = m_buffers->openEnds;
  const std::size_t start = ends.size() > 1 ? ends[ends.size() - 2] : 0;
  if (ends.back() - start != name.size()) return false;
  const char* const open = m_buffers->openNames.data() + start;
  for (std::size_t i = 0; i < name.size(); ++i)
    if (open[i] != name[i]) return false;
  return true;
}

inline void XmlTokenizer::enterAhead(std::size_t length, std::string_view name) {
  pushOpenName(name);
  m_pos += length;
}

inline bool XmlTokenizer::leaveAhead(std::size_t length, std::string_view name) {
  if (m_buffers->openEnds.empty() || !isOpenName(name)) return false;
  m_buffers->openEnds.pop_back();
  m_pos += length;
  return true;
}

}  // namespace qv::spreadsheet
