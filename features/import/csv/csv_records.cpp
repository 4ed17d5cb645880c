#include "features/import/csv/csv_records.h"

#include <cstdint>
#include <optional>

#include "features/import/csv/unicode_text.h"

namespace qv::importing {

namespace {

std::size_t lineBreakLength(std::string_view text, std::size_t i) {
  return text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
}

// Reads records one at a time. What a record read does from a position
// depends only on that position, whether it is inside quotes and whether the
// field so far is blank; so every such state that a failed read passed
// through is remembered, and a later read that reaches one fails at once
// instead of scanning to the end of the text again. Without this, a text
// whose every line opens a quote that never closes would cost quadratic time.
class RecordReader {
 public:
  explicit RecordReader(std::string_view text) : m_text(text), m_failedStates(text.size() + 1, 0) {}

  struct Result {
    std::size_t end;
    int nextLine;
  };

  // The record starting at start on line, or none when its quote stays open.
  std::optional<Result> read(std::size_t start, int line, CsvRecord& record) {
    record.line = line;
    record.fields.clear();
    m_trail.clear();
    std::string buffer;
    bool blank = true;
    bool inQuotes = false;
    std::size_t i = start;
    while (i < m_text.size()) {
      auto state = static_cast<std::uint8_t>(1u << ((inQuotes ? 2 : 0) | (blank ? 1 : 0)));
      if (m_failedStates[i] & state) return fail();
      m_trail.push_back({i, state});
      char c = m_text[i];
      if (inQuotes) {
        if (c == '"') {
          if (i + 1 < m_text.size() && m_text[i + 1] == '"') {
            buffer += '"';
            blank = false;
            i += 2;
          } else {
            inQuotes = false;
            ++i;
          }
        } else if (c == '\r' || c == '\n') {
          buffer += '\n';
          i += lineBreakLength(m_text, i);
          ++line;
        } else {
          i = append(buffer, i, blank);
        }
        continue;
      }
      if (c == '"' && blank) {
        buffer.clear();
        inQuotes = true;
        ++i;
      } else if (c == ',') {
        record.fields.push_back(std::move(buffer));
        buffer.clear();
        blank = true;
        ++i;
      } else if (c == '\r' || c == '\n') {
        record.fields.push_back(std::move(buffer));
        return Result{i + lineBreakLength(m_text, i), line + 1};
      } else {
        i = append(buffer, i, blank);
      }
    }
    if (inQuotes) return fail();
    record.fields.push_back(std::move(buffer));
    return Result{m_text.size(), line + 1};
  }

 private:
  struct Visit {
    std::size_t position;
    std::uint8_t state;
  };

  std::size_t append(std::string& buffer, std::size_t i, bool& blank) const {
    CodePoint c = codePointAt(m_text, i);
    buffer.append(m_text.substr(i, c.length));
    if (!isTrimmedSpace(c.value)) blank = false;
    return i + c.length;
  }

  std::nullopt_t fail() {
    for (const Visit& visit : m_trail) m_failedStates[visit.position] |= visit.state;
    return std::nullopt;
  }

  std::string_view m_text;
  std::vector<std::uint8_t> m_failedStates;
  std::vector<Visit> m_trail;
};

// The position after the first line break at or after start, or the end.
std::size_t skipPastLineBreak(std::string_view text, std::size_t start) {
  std::size_t at = text.find_first_of("\r\n", start);
  return at == std::string_view::npos ? text.size() : at + lineBreakLength(text, at);
}

}  // namespace

CsvRecords splitCsvRecords(std::string_view text) {
  CsvRecords result;
  RecordReader reader(text);
  std::size_t position = 0;
  int line = 1;
  while (position < text.size()) {
    CsvRecord record;
    if (auto read = reader.read(position, line, record)) {
      result.records.push_back(std::move(record));
      position = read->end;
      line = read->nextLine;
    } else {
      result.quoteErrorLines.push_back(line);
      position = skipPastLineBreak(text, position);
      ++line;
    }
  }
  return result;
}

}  // namespace qv::importing
