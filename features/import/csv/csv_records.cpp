#include "features/import/csv/csv_records.h"

#include <array>

#include "features/import/csv/unicode_text.h"

namespace qv::importing {

namespace {

std::size_t lineBreakLength(std::string_view text, std::size_t i) {
  return text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
}

// The position after the first line break at or after start, or the end.
std::size_t skipPastLineBreak(std::string_view text, std::size_t start) {
  std::size_t at = text.find_first_of("\r\n", start);
  return at == std::string_view::npos ? text.size() : at + lineBreakLength(text, at);
}

bool isAsciiSpace(unsigned char c) { return (c >= 0x09 && c <= 0x0D) || c == 0x20; }

// The bytes that end a run of plain text inside quotes, and in a field that
// is no longer blank (where a quote is text).
constexpr std::uint8_t kEndsQuoted = 1;
constexpr std::uint8_t kEndsField = 2;
constexpr auto kRunEnds = [] {
  std::array<std::uint8_t, 256> ends{};
  ends['"'] = kEndsQuoted;
  ends[','] = kEndsField;
  ends['\r'] = ends['\n'] = kEndsQuoted | kEndsField;
  return ends;
}();

// The first position at or after i holding one of the bytes, or the end.
std::size_t runEnd(std::string_view text, std::size_t i, std::uint8_t ends) {
  while (i < text.size() && !(kRunEnds[static_cast<unsigned char>(text[i])] & ends)) ++i;
  return i;
}

}  // namespace

std::optional<CsvRecordView> CsvRecordSplitter::next() {
  while (m_position < m_text.size()) {
    const int line = m_line;
    if (auto read = this->read(m_position, m_line)) {
      m_position = read->end;
      m_line = read->nextLine;
      m_views.clear();
      for (const Field& field : m_fields) {
        const std::string_view from = field.inScratch ? std::string_view(m_scratch) : m_text;
        m_views.push_back(from.substr(field.begin, field.end - field.begin));
      }
      return CsvRecordView{line, m_views};
    }
    m_quoteErrorLines.push_back(m_line);
    m_position = skipPastLineBreak(m_text, m_position);
    ++m_line;
  }
  return std::nullopt;
}

// Reads the record starting at start on line into m_fields, or none when its
// quote stays open. A field is a range of the text until a quote opens in it;
// from there it is built in m_scratch.
//
// What a read does from a position depends only on that position, whether it
// is inside quotes and whether the field so far is blank. Once a read has
// failed, every such state a failed read passes through is remembered, and a
// later read that reaches one fails at once instead of scanning to the end of
// the text again. Without this, a text whose every line opens a quote that
// never closes would cost quadratic time; until the first failure nothing
// needs remembering.
std::optional<CsvRecordSplitter::ReadEnd> CsvRecordSplitter::read(std::size_t start, int line) {
  const int startLine = line;
  m_fields.clear();
  m_scratch.clear();
  m_trail.clear();
  bool blank = true;
  bool inQuotes = false;
  bool inScratch = false;
  std::size_t fieldBegin = start;
  auto endField = [&](std::size_t rawEnd) {
    m_fields.push_back(inScratch ? Field{fieldBegin, m_scratch.size(), true} : Field{fieldBegin, rawEnd, false});
  };
  const std::size_t size = m_text.size();
  std::size_t i = start;
  while (i < size) {
    if (m_guarded) {
      auto state = static_cast<std::uint8_t>(1u << ((inQuotes ? 2 : 0) | (blank ? 1 : 0)));
      if (m_failedStates[i] & state) return fail(start, startLine);
      m_trail.push_back({i, state});
    } else if (!blank) {
      // Nothing is remembered, so a run of plain text goes in one step.
      const std::size_t end = runEnd(m_text, i, inQuotes ? kEndsQuoted : kEndsField);
      if (inScratch) m_scratch.append(m_text.substr(i, end - i));
      i = end;
      if (i == size) break;
    }
    const char c = m_text[i];
    if (inQuotes) {
      if (c == '"') {
        if (i + 1 < size && m_text[i + 1] == '"') {
          m_scratch += '"';
          blank = false;
          i += 2;
        } else {
          inQuotes = false;
          ++i;
        }
      } else if (c == '\r' || c == '\n') {
        m_scratch += '\n';
        i += lineBreakLength(m_text, i);
        ++line;
      } else {
        i = append(i, blank, true);
      }
      continue;
    }
    if (c == '"' && blank) {
      // What the field held so far (blank) goes.
      if (inScratch) m_scratch.resize(fieldBegin);
      fieldBegin = m_scratch.size();
      inScratch = true;
      inQuotes = true;
      ++i;
    } else if (c == ',') {
      endField(i);
      blank = true;
      inScratch = false;
      fieldBegin = ++i;
    } else if (c == '\r' || c == '\n') {
      endField(i);
      return ReadEnd{i + lineBreakLength(m_text, i), line + 1};
    } else {
      i = append(i, blank, inScratch);
    }
  }
  if (inQuotes) return fail(start, startLine);
  endField(size);
  return ReadEnd{size, line + 1};
}

// Takes the character at i into the field; only a blank field needs to know
// whether it is a space, the bytes themselves are kept as they are.
std::size_t CsvRecordSplitter::append(std::size_t i, bool& blank, bool inScratch) {
  const auto lead = static_cast<unsigned char>(m_text[i]);
  std::size_t length = 1;
  if (lead < 0x80) {
    if (!isAsciiSpace(lead)) blank = false;
  } else if (blank) {
    const CodePoint c = codePointAt(m_text, i);
    length = c.length;
    if (!isTrimmedSpace(c.value)) blank = false;
  }
  if (inScratch) m_scratch.append(m_text.substr(i, length));
  return i + length;
}

std::optional<CsvRecordSplitter::ReadEnd> CsvRecordSplitter::fail(std::size_t start, int line) {
  if (!m_guarded) {
    // The first failure: read the record again, remembering its states.
    m_guarded = true;
    m_failedStates.assign(m_text.size() + 1, 0);
    return read(start, line);
  }
  for (const Visit& visit : m_trail) m_failedStates[visit.position] |= visit.state;
  return std::nullopt;
}

}  // namespace qv::importing
