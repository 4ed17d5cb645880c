/*
 * A pull reader that turns XML text into one event per next() call and checks well-formedness as
 * it goes. It reads either one whole text or a source that delivers pieces; there, an event cut by
 * the end of the text held throws NeedMoreText internally and is read again from its start once
 * more text is in. Names, texts and attribute values are views into the text held, or into leased
 * buffers where references or line ends had to be resolved, so they last only until the next
 * event. Malformed input raises ExcelFormatException with the byte offset in the whole text.
 */
#include "spreadsheet/xml/xml_tokenizer.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "spreadsheet/model/spreadsheet_exception.h"
#include "spreadsheet/xml/utf8_validation.h"

namespace qv::spreadsheet {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// Past this many attributes the duplicate check sorts instead of comparing
// every pair, so one huge start tag cannot cost quadratic time.
constexpr std::size_t kPairwiseDuplicateLimit = 16;
// A buffer larger than this is freed with its tokenizer rather than kept
// for the thread's next one.
constexpr std::size_t kKeptBufferBytes = 16 * 1024;

enum : unsigned char { kNameStart = 1, kNameChar = 2 };

constexpr std::array<unsigned char, 256> makeNameTable() {
  std::array<unsigned char, 256> table{};
  for (int c = 0; c < 256; ++c) {
    // Every byte from 0x80 up counts as a name character, so names in multi-byte UTF-8 pass
    // without decoding. The colon counts too, which keeps a prefix as part of the name.
    bool start = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || c >= 0x80;
    bool part = start || (c >= '0' && c <= '9') || c == '-' || c == '.';
    table[c] = static_cast<unsigned char>((start ? kNameStart : 0) | (part ? kNameChar : 0));
  }
  return table;
}
constexpr std::array<unsigned char, 256> kNameTable = makeNameTable();

// The characters an attribute value's reader stops at: either quote, '<'
// and '&'.
constexpr std::array<bool, 256> makeValueStops() {
  std::array<bool, 256> stops{};
  for (unsigned char c : {'"', '\'', '<', '&'}) stops[c] = true;
  return stops;
}
constexpr std::array<bool, 256> kValueStops = makeValueStops();

// The target "xml", in any letter case, belongs to the declaration.
bool isReservedTarget(std::string_view target) {
  // Setting bit 0x20 turns an ASCII capital into its small letter: 'X' (0x58) becomes 'x' (0x78).
  return target.size() == 3 && (target[0] | 0x20) == 'x' && (target[1] | 0x20) == 'm' && (target[2] | 0x20) == 'l';
}

bool isXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Expects a valid code point, which characterReference() ensures for its caller. U+20AC takes the
// three-byte branch and gives E2 82 AC.
void appendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// The code point of a character reference's digits, or none when it names
// no character that text can hold (NUL, a surrogate, past U+10FFFF).
std::optional<char32_t> characterReference(std::string_view digits) {
  // Only a small x marks hexadecimal digits; a capital X falls through to the digit loop and is
  // refused there.
  bool hex = !digits.empty() && digits[0] == 'x';
  if (hex) digits.remove_prefix(1);
  if (digits.empty()) return std::nullopt;
  std::uint32_t value = 0;
  for (char c : digits) {
    std::uint32_t digit;
    if (c >= '0' && c <= '9') {
      digit = static_cast<std::uint32_t>(c - '0');
    } else if (hex && c >= 'a' && c <= 'f') {
      digit = static_cast<std::uint32_t>(c - 'a' + 10);
    } else if (hex && c >= 'A' && c <= 'F') {
      digit = static_cast<std::uint32_t>(c - 'A' + 10);
    } else {
      return std::nullopt;
    }
    value = value * (hex ? 16 : 10) + digit;
    // Checking after each digit also prevents overflow: a value of at most 0x10FFFF times 16 plus
    // 15 still fits in 32 bits, however many digits follow.
    if (value > 0x10FFFF) return std::nullopt;
  }
  if (value == 0 || (value >= 0xD800 && value <= 0xDFFF)) return std::nullopt;
  return static_cast<char32_t>(value);
}

bool holdsReturn(std::string_view text) { return std::memchr(text.data(), '\r', text.size()) != nullptr; }

// Appends the text with its line ends as XML reads them: CR LF and a lone
// CR as LF.
void appendNormalisedLineEnds(std::string_view text, std::string& out) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t cr = text.find('\r', i);
    if (cr == std::string_view::npos) {
      out.append(text.substr(i));
      return;
    }
    out.append(text.substr(i, cr - i));
    out += '\n';
    i = cr + 1;
    // Skipping an LF right after the CR makes the pair give a single LF: "a\r\nb\rc" becomes
    // "a\nb\nc".
    if (i < text.size() && text[i] == '\n') ++i;
  }
}

}  // namespace

// Keeps only a view, so the text must outlive the tokenizer. The part name is noted first because
// the checks that follow may already raise an error that carries it.
XmlTokenizer::XmlTokenizer(std::string_view text, std::optional<std::string_view> part) : m_input(text) {
  notePart(part);
  if (auto invalid = findInvalidUtf8(m_input)) raiseInvalidUtf8(*invalid, this->part());
  if (const void* nul = std::memchr(m_input.data(), '\0', m_input.size()))
    raiseNulCharacter(static_cast<std::size_t>(static_cast<const char*>(nul) - m_input.data()), this->part());
  // One search of the whole text here spares the search of each value and text later when there is
  // no CR at all.
  m_mayHoldReturn = holdsReturn(m_input);
  if (m_input.starts_with(kByteOrderMark)) m_pos = kByteOrderMark.size();
}

XmlTokenizer::XmlTokenizer(XmlTextSource& source, std::optional<std::string_view> part, std::size_t gather)
    : m_source(&source), m_gather(gather), m_more(true) {
  notePart(part);
  // Pieces may be shorter than the byte order mark, so text is gathered until three bytes are held
  // or the source ends. The UTF-8 and NUL checks of the other constructor are not made here;
  // XmlTextCheck offers them for text in pieces.
  do takeMoreText(0);
  while (m_more && m_input.size() < kByteOrderMark.size());
  if (m_input.starts_with(kByteOrderMark)) m_pos = kByteOrderMark.size();
}

// One set of buffers per thread, handed from each tokenizer to the next to save allocations. A
// tokenizer that holds it must end on the thread that made it.
thread_local XmlTokenizer::Buffers XmlTokenizer::BufferLease::s_spare;

XmlTokenizer::BufferLease::BufferLease() : m_buffers(&s_spare) {
  // Another live tokenizer on this thread has the spare set, so this one gets a set of its own.
  if (m_buffers->busy) {
    m_own = std::make_unique<Buffers>();
    m_buffers = m_own.get();
  }
  m_buffers->busy = true;
}

XmlTokenizer::BufferLease::~BufferLease() {
  // Buffers of its own are simply freed with the lease; only the shared set has to be prepared for
  // its next user.
  if (m_own) return;
  auto empty = [](auto& buffer) {
    // clear() keeps the capacity, so swapping with an empty temporary is what really gives a large
    // buffer's memory back.
    if (buffer.capacity() * sizeof(buffer[0]) > kKeptBufferBytes)
      std::remove_reference_t<decltype(buffer)>().swap(buffer);
    else
      buffer.clear();
  };
  empty(m_buffers->part);
  empty(m_buffers->held);
  empty(m_buffers->attributes);
  // The open names' string is room whose extent openEnds keeps: emptied,
  // it would be grown again at the next tokenizer's first element.
  if (m_buffers->openNames.capacity() > kKeptBufferBytes) std::string().swap(m_buffers->openNames);
  empty(m_buffers->openEnds);
  empty(m_buffers->textBuffer);
  empty(m_buffers->values);
  empty(m_buffers->sortedNames);
  m_buffers->busy = false;
}

// Copies the name into the buffers, so the caller's string need not live on. A separate flag tells
// no name from an empty one.
void XmlTokenizer::notePart(std::optional<std::string_view> part) {
  m_hasPart = part.has_value();
  if (part) m_buffers->part.assign(*part);
}

std::optional<std::string> XmlTokenizer::part() const {
  if (!m_hasPart) return std::nullopt;
  return m_buffers->part;
}

XmlEventKind XmlTokenizer::next() {
  // Text held that ends where an event does is followed without a throw.
  if (m_more && m_pos == m_input.size()) {
    takeMoreText(m_pos);
    m_pos = 0;
  }
  // Start of the event to read again if the text held cuts it. The retry works because readEvent()
  // changes what outlasts an event, such as the open names or the root seen, only after its last
  // possible NeedMoreText.
  std::size_t restart = m_pos;
  for (;;) {
    try {
      return readEvent();
    } catch (const NeedMoreText&) {
      takeMoreText(restart);
      m_pos = restart = 0;
    }
  }
}

// Drops the text before keepFrom and takes more of the source's until the
// text held has doubled, so that an event of any length is read again only
// a logarithmic number of times, and has reached the gathering size. The
// source's last piece lasts until the next is asked for: when the text kept
// lies in it and it holds that much, it is read where it stands, and only
// the event its end cuts is copied, with the next piece up to its first
// '>', where that event mostly ends.
void XmlTokenizer::takeMoreText(std::size_t keepFrom) {
  std::string& held = m_buffers->held;
  const bool cutBorrowed = m_borrowed;
  if (m_borrowed) {
    // The copy has to come before the source is asked again, since that ends the life of the bytes
    // m_input still points to.
    held.assign(m_input.substr(keepFrom));
    m_borrowed = false;
  } else {
    held.erase(0, keepFrom);
  }
  // m_base is the offset of m_input's first byte in the whole text; fail() adds it to a local
  // position.
  m_base += keepFrom;
  // At least a byte more, whatever the gathering size.
  const std::size_t wanted = std::max({2 * held.size(), m_gather, held.size() + 1});
  const std::size_t pieceRest = m_piece.size() - m_pieceTaken;
  // The text kept is then the tail of what was already taken from this piece, so a view can step
  // back over it. With 300 of 1000 bytes taken, 20 kept and 64 wanted, the view starts at byte 280
  // and covers 720 bytes.
  if (held.size() <= m_pieceTaken && held.size() + pieceRest >= wanted) {
    m_input = m_piece.substr(m_pieceTaken - held.size());
    m_pieceTaken = m_piece.size();
    m_borrowed = true;
    held.clear();
    return;
  }
  while (held.size() < wanted) {
    if (m_pieceTaken == m_piece.size()) {
      m_piece = m_source->next();
      m_pieceTaken = 0;
      // An empty piece means the end of the source; from here on, running out of text is final and
      // no longer asks for more.
      if (m_piece.empty()) {
        m_more = false;
        break;
      }
      // Every piece passes here once, before any of it is read.
      m_mayHoldReturn = m_mayHoldReturn || holdsReturn(m_piece);
      // Nothing is carried over and the piece alone is long enough, so it is read in place without
      // a copy.
      if (held.empty() && m_piece.size() >= wanted) {
        m_input = m_piece;
        m_pieceTaken = m_piece.size();
        m_borrowed = true;
        return;
      }
    }
    const std::string_view rest = m_piece.substr(m_pieceTaken);
    // After a cut in a borrowed piece only the text up to the first '>' is copied. If that
    // completes the event, the next call can borrow the rest of the piece.
    const std::size_t tagEnd = cutBorrowed ? rest.find('>') : std::string_view::npos;
    const bool toTagEnd = tagEnd != std::string_view::npos && tagEnd < wanted - held.size();
    const std::size_t taken = toTagEnd ? tagEnd + 1 : std::min(rest.size(), wanted - held.size());
    held.append(rest.substr(0, taken));
    m_pieceTaken += taken;
    if (toTagEnd) break;
  }
  // Set after the last append, because growing the string may move its bytes.
  m_input = held;
}

// Whether the position lies past the end of the whole text; a position past
// the text held while the source has more asks for the next piece. Inline
// with the throw kept apart, as every name and attribute asks it.
inline bool XmlTokenizer::pastEnd(std::size_t position) const {
  if (position < m_input.size()) [[likely]]
    return false;
  if (m_more) throwNeedMoreText();
  return true;
}

void XmlTokenizer::throwNeedMoreText() { throw NeedMoreText{}; }

// Stops at the end of the text held without asking for more; callers that need a further character
// follow it with pastEnd().
inline void XmlTokenizer::skipWhitespace() {
  while (m_pos < m_input.size() && isXmlSpace(m_input[m_pos])) ++m_pos;
}

inline std::string_view XmlTokenizer::readName() {
  std::size_t start = m_pos;
  if (pastEnd(m_pos) || !(kNameTable[static_cast<unsigned char>(m_input[m_pos])] & kNameStart)) return {};
  ++m_pos;
  while (m_pos < m_input.size() && (kNameTable[static_cast<unsigned char>(m_input[m_pos])] & kNameChar)) ++m_pos;
  // A name that touches the end of the text held may go on in the next piece, as "shee" and "t"
  // would. The call throws in that case, so a cut name is not returned; at the real end its result
  // does not matter.
  pastEnd(m_pos);
  return m_input.substr(start, m_pos - start);
}

std::size_t XmlTokenizer::findFrom(std::string_view what, std::size_t from) const {
  std::size_t found = m_input.find(what, from);
  // While more text may come, a missing delimiter proves nothing; npos is returned only once the
  // whole text is in.
  if (found == std::string_view::npos && m_more) throw NeedMoreText{};
  return found;
}

inline std::string_view XmlTokenizer::openName() const {
  // Open names lie end to end in one string, with the end of each in openEnds. For a and bc open,
  // the string starts "abc", the ends are 1 and 3, and the innermost name is the two characters
  // from 1. At least one element must be open.
  std::size_t start = m_buffers->openEnds.size() > 1 ? m_buffers->openEnds[m_buffers->openEnds.size() - 2] : 0;
  return std::string_view(m_buffers->openNames).substr(start, m_buffers->openEnds.back() - start);
}

XmlEventKind XmlTokenizer::readEvent() {
  m_name = {};
  m_text = {};
  m_selfClosing = false;
  m_buffers->attributes.clear();
  if (m_finished) return m_kind = XmlEventKind::EndOfDocument;
  // Outside the root, white space is skipped without an event and other text is refused. Inside an
  // element, white space is reported as text.
  if (m_buffers->openEnds.empty()) {
    skipWhitespace();
    if (pastEnd(m_pos)) return finish();
    if (m_input[m_pos] != '<') fail("text outside the root element", m_pos);
  }
  m_eventStart = m_pos;
  if (pastEnd(m_pos)) return finish();
  return m_input[m_pos] == '<' ? readMarkup() : readText();
}

XmlEventKind XmlTokenizer::readMarkup() {
  std::string_view rest = m_input.substr(m_pos);
  if (m_more && rest.size() < 2) throwNeedMoreText();
  // A lone '<' at the very end leaves '\0' here and goes on to readStartTag(), which refuses it
  // for want of a name.
  const char second = rest.size() > 1 ? rest[1] : '\0';
  if (second == '/') return readEndTag();
  if (second == '?') return readProcessingInstruction();
  if (second != '!') return readStartTag();
  // The longest opening told apart below is "<![CDATA[".
  if (m_more && rest.size() < 9) throwNeedMoreText();
  if (rest.starts_with("<!--")) return readDelimited(XmlEventKind::Comment, 4, "-->");
  if (rest.starts_with("<![CDATA[")) {
    if (m_buffers->openEnds.empty()) fail("a CDATA section outside the root element", m_pos);
    return readDelimited(XmlEventKind::CData, 9, "]]>");
  }
  // With no DOCTYPE there are no entity definitions, so resolveReferences() needs to know only the
  // predefined entities.
  if (rest.starts_with("<!DOCTYPE")) fail("a DOCTYPE declaration, which is not accepted", m_pos);
  fail("an unknown markup declaration", m_pos);
}

XmlEventKind XmlTokenizer::readDelimited(XmlEventKind kind, std::size_t openLength, std::string_view close) {
  std::size_t contentStart = m_pos + openLength;
  // The search starts behind the opening, so the dashes of "<!-->" cannot serve as its close as
  // well.
  std::size_t end = findFrom(close, contentStart);
  if (end == std::string_view::npos) fail("an unclosed comment or CDATA section", m_pos);
  m_text = m_input.substr(contentStart, end - contentStart);
  // Only CDATA has its line ends normalised; a comment's text is passed on as written. References
  // are resolved in neither.
  if (kind == XmlEventKind::CData && m_mayHoldReturn && holdsReturn(m_text)) {
    m_buffers->textBuffer.clear();
    appendNormalisedLineEnds(m_text, m_buffers->textBuffer);
    m_text = m_buffers->textBuffer;
  }
  m_pos = end + close.size();
  return m_kind = kind;
}

XmlEventKind XmlTokenizer::readProcessingInstruction() {
  std::size_t start = m_pos;
  m_pos += 2;
  m_name = readName();
  if (m_name.empty()) fail("a processing instruction without a target", start);
  if (isReservedTarget(m_name) && !m_buffers->openEnds.empty()) fail("an XML declaration inside an element", start);
  // Finding the close first makes sure that the whole instruction is held before its text is cut
  // out. For <?xml version="1.0"?> the name is xml and the text is version="1.0".
  std::size_t end = findFrom("?>", m_pos);
  if (end == std::string_view::npos) fail("an unclosed processing instruction", start);
  skipWhitespace();
  m_text = m_input.substr(std::min(m_pos, end), end - std::min(m_pos, end));
  m_pos = end + 2;
  return m_kind = XmlEventKind::ProcessingInstruction;
}

XmlEventKind XmlTokenizer::readStartTag() {
  std::size_t start = m_pos;
  if (m_buffers->openEnds.empty() && m_rootSeen) fail("a second root element", start);
  ++m_pos;
  m_name = readName();
  if (m_name.empty()) fail("a '<' that starts no element name", start);
  readAttributes();
  // Set only after the attributes are read: if they asked for more text, the second reading would
  // otherwise take this same tag for a second root.
  m_rootSeen = true;
  // A self-closing element opens nothing and gets no EndElement event, so callers have to ask
  // isSelfClosing().
  if (!m_selfClosing) pushOpenName(m_name);
  return m_kind = XmlEventKind::StartElement;
}

// Where the attribute value from valueAt ends (its closing quote), or npos
// when the text held ends first; notes whether it holds a '<' or a '&'.
// Most values are short and a plain loop reads them fastest; a long one (a
// namespace, a content type) is left to the library's searches.
inline std::size_t XmlTokenizer::valueEnd(std::size_t valueAt, char quote) {
  constexpr std::size_t kShortValue = 16;
  m_valueHasLess = m_valueHasReference = false;
  const std::size_t shortEnd = std::min(m_input.size(), valueAt + kShortValue);
  std::size_t end = valueAt;
  for (; end < shortEnd; ++end) {
    const char c = m_input[end];
    if (!kValueStops[static_cast<unsigned char>(c)]) [[likely]]
      continue;
    if (c == quote) return end;
    // The other kind of quote also gets this far; it is ordinary content and sets neither flag.
    m_valueHasLess |= c == '<';
    m_valueHasReference |= c == '&';
  }
  // Goes on behind the first 16 characters, which the loop has already covered. If no quote is
  // found the flags mean nothing, and the caller gives up or asks for more text.
  end = m_input.find(quote, end);
  std::string_view rest = m_input.substr(shortEnd, end == std::string_view::npos ? end : end - shortEnd);
  m_valueHasLess |= rest.find('<') != std::string_view::npos;
  m_valueHasReference |= rest.find('&') != std::string_view::npos;
  return end;
}

void XmlTokenizer::readAttributes() {
  m_buffers->values.clear();
  for (;;) {
    std::size_t before = m_pos;
    skipWhitespace();
    if (pastEnd(m_pos)) fail("an unclosed start tag", m_eventStart);
    char c = m_input[m_pos];
    if (c == '>') {
      ++m_pos;
      break;
    }
    if (c == '/') {
      if (pastEnd(m_pos + 1) || m_input[m_pos + 1] != '>') fail("a '/' not followed by '>'", m_pos);
      m_pos += 2;
      m_selfClosing = true;
      break;
    }
    // Nothing was skipped since the last name or value, so a="1"b="2" is refused at b.
    if (m_pos == before) fail("no space before an attribute", m_pos);
    std::size_t nameAt = m_pos;
    std::string_view name = readName();
    if (name.empty()) fail("a character that starts no attribute name", nameAt);
    skipWhitespace();
    if (pastEnd(m_pos) || m_input[m_pos] != '=') fail("an attribute without '='", nameAt);
    ++m_pos;
    skipWhitespace();
    if (pastEnd(m_pos) || (m_input[m_pos] != '"' && m_input[m_pos] != '\'')) {
      fail("an attribute value without quotes", nameAt);
    }
    const char quote = m_input[m_pos];
    const std::size_t valueAt = m_pos + 1;
    const std::size_t end = valueEnd(valueAt, quote);
    if (end == std::string_view::npos) {
      if (m_more) throwNeedMoreText();
      fail("an unclosed attribute value", nameAt);
    }
    std::string_view raw = m_input.substr(valueAt, end - valueAt);
    if (m_valueHasLess) fail("a '<' inside an attribute value", nameAt);
    // A resolved value is kept as an offset and a size, not a view, because the buffer may move as
    // later attributes add to it. For a="x&amp;y" b="&lt;" these are 0 and 3, then 3 and 1.
    RawAttribute attribute{name, raw, 0, 0, false};
    if (m_valueHasReference || (m_mayHoldReturn && holdsReturn(raw))) {
      attribute.resolvedAt = m_buffers->values.size();
      resolveReferences(raw, m_buffers->values);
      attribute.resolvedSize = m_buffers->values.size() - attribute.resolvedAt;
      attribute.resolved = true;
    }
    m_buffers->attributes.push_back(attribute);
    m_pos = end + 1;
  }
  if (m_buffers->attributes.size() > 1) checkDuplicateAttributes();
}

void XmlTokenizer::checkDuplicateAttributes() {
  // Up to the limit this takes at most 120 comparisons and no extra storage. Names are compared as
  // written, prefix included.
  if (m_buffers->attributes.size() <= kPairwiseDuplicateLimit) {
    for (std::size_t i = 1; i < m_buffers->attributes.size(); ++i) {
      for (std::size_t j = 0; j < i; ++j) {
        if (m_buffers->attributes[i].name == m_buffers->attributes[j].name) fail("a duplicate attribute", m_eventStart);
      }
    }
    return;
  }
  m_buffers->sortedNames.clear();
  for (const RawAttribute& attribute : m_buffers->attributes) m_buffers->sortedNames.push_back(attribute.name);
  // Sorting brings equal names side by side. It is done on a copy of the names, so the attributes
  // keep their written order.
  std::sort(m_buffers->sortedNames.begin(), m_buffers->sortedNames.end());
  if (std::adjacent_find(m_buffers->sortedNames.begin(), m_buffers->sortedNames.end()) !=
      m_buffers->sortedNames.end()) {
    fail("a duplicate attribute", m_eventStart);
  }
}

XmlEventKind XmlTokenizer::readEndTag() {
  std::size_t start = m_pos;
  m_pos += 2;
  m_name = readName();
  skipWhitespace();
  if (m_name.empty() || pastEnd(m_pos) || m_input[m_pos] != '>') fail("a malformed end tag", start);
  ++m_pos;
  if (m_buffers->openEnds.empty()) fail("an end tag without a start tag", start);
  if (!isOpenName(m_name)) {
    fail("the end tag </" + std::string(m_name) + "> where </" + std::string(openName()) + "> belongs", start);
  }
  // Dropping the end position is enough to close the element; the name's characters may stay
  // behind in openNames.
  m_buffers->openEnds.pop_back();
  return m_kind = XmlEventKind::EndElement;
}

XmlEventKind XmlTokenizer::readText() {
  // Text runs to the next '<', and while more may come a missing one asks for it, so a run cut by
  // pieces still arrives as one event.
  const void* lt = std::memchr(m_input.data() + m_pos, '<', m_input.size() - m_pos);
  if (!lt && m_more) throw NeedMoreText{};
  std::size_t end = lt ? static_cast<std::size_t>(static_cast<const char*>(lt) - m_input.data()) : m_input.size();
  std::string_view raw = m_input.substr(m_pos, end - m_pos);
  if (raw.find('&') == std::string_view::npos && !(m_mayHoldReturn && holdsReturn(raw))) {
    m_text = raw;
  } else {
    m_buffers->textBuffer.clear();
    resolveReferences(raw, m_buffers->textBuffer);
    m_text = m_buffers->textBuffer;
  }
  m_pos = end;
  return m_kind = XmlEventKind::Text;
}

void XmlTokenizer::resolveReferences(std::string_view raw, std::string& out) {
  // Turns positions in raw into positions in m_input for error messages, so raw must be a view
  // into m_input.
  const std::size_t base = static_cast<std::size_t>(raw.data() - m_input.data());
  std::size_t i = 0;
  while (i < raw.size()) {
    std::size_t amp = raw.find('&', i);
    if (amp == std::string_view::npos) {
      appendPlainText(raw.substr(i), out);
      return;
    }
    appendPlainText(raw.substr(i, amp - i), out);
    std::size_t semicolon = raw.find(';', amp + 1);
    if (semicolon == std::string_view::npos) fail("an unterminated reference", base + amp);
    std::string_view entity = raw.substr(amp + 1, semicolon - amp - 1);
    if (entity == "amp") {
      out += '&';
    } else if (entity == "lt") {
      out += '<';
    } else if (entity == "gt") {
      out += '>';
    } else if (entity == "quot") {
      out += '"';
    } else if (entity == "apos") {
      out += '\'';
    } else if (entity.starts_with('#')) {
      auto code = characterReference(entity.substr(1));
      if (!code) fail("a character reference to no valid character", base + amp);
      appendUtf8(out, *code);
    } else {
      fail("a reference to an unknown entity", base + amp);
    }
    // Goes on behind the semicolon in the raw text, so what a reference gives is not read again:
    // "&amp;lt;" yields "&lt;", not "<".
    i = semicolon + 1;
  }
}

// Text between references: its line ends normalised, before the
// references are (a CR a reference gives stays).
void XmlTokenizer::appendPlainText(std::string_view raw, std::string& out) const {
  if (m_mayHoldReturn)
    appendNormalisedLineEnds(raw, out);
  else
    out.append(raw);
}

XmlEventKind XmlTokenizer::finish() {
  // The end of the text is valid only with all elements closed and a root seen; after that, each
  // further next() gives EndOfDocument again.
  if (!m_buffers->openEnds.empty()) fail("the element <" + std::string(openName()) + "> is not closed", m_input.size());
  if (!m_rootSeen) fail("no root element", m_input.size());
  m_finished = true;
  return m_kind = XmlEventKind::EndOfDocument;
}

XmlAttribute XmlTokenizer::attribute(std::size_t index) const {
  // The index is not checked and must be below attributeCount().
  const RawAttribute& raw = m_buffers->attributes[index];
  if (!raw.resolved) return {raw.name, raw.raw};
  return {raw.name, std::string_view(m_buffers->values).substr(raw.resolvedAt, raw.resolvedSize)};
}

std::optional<std::string_view> XmlTokenizer::attributeValue(std::string_view name, NameMatch match) const {
  // The first match in written order wins, which matters for local names, where both x:id and id
  // answer to id.
  for (std::size_t i = 0; i < m_buffers->attributes.size(); ++i) {
    if (nameMatches(m_buffers->attributes[i].name, name, match)) return attribute(i).value;
  }
  return std::nullopt;
}

void XmlTokenizer::fail(const std::string& reason, std::size_t at) const {
  // With 4096 bytes already dropped, a fault at position 10 of the text held is reported at byte
  // 4106.
  raiseMalformed(reason, m_base + at, part());
}

void XmlTokenizer::raiseNulCharacter(std::size_t offset, const std::optional<std::string>& part) {
  raiseMalformed("a NUL character", offset, part);
}

void XmlTokenizer::raiseMalformed(const std::string& reason, std::size_t at, const std::optional<std::string>& part) {
  throw ExcelFormatException("Malformed XML at byte " + std::to_string(at) + ": " + reason + ".", part);
}

}  // namespace qv::spreadsheet
