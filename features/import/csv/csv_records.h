#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qv::importing {

// One record of a CSV text: the physical line it starts on (from 1) and its
// fields in column order (at least one; an empty line gives one empty field).
// The fields stay valid until the next record is read.
struct CsvRecordView {
  int line = 0;
  std::span<const std::string_view> fields;
};

// Reads the records of a text one at a time. A record whose quote never
// closes is noted by its start line and reading resumes on the line after
// that start, so the rest of its text is read again as further records.
// Linear in the text however many such records there are.
class CsvRecordSplitter {
 public:
  explicit CsvRecordSplitter(std::string_view text) : m_text(text) {}

  // The next record, or none at the end of the text.
  std::optional<CsvRecordView> next();

  // Start lines of the records so far whose quote was still open at the end
  // of the text, ascending.
  const std::vector<int>& quoteErrorLines() const { return m_quoteErrorLines; }

 private:
  struct Field {
    std::size_t begin;
    std::size_t end;
    bool inScratch;  // else a range of the text itself
  };
  struct Visit {
    std::size_t position;
    std::uint8_t state;
  };
  struct ReadEnd {
    std::size_t end;
    int nextLine;
  };

  std::optional<ReadEnd> read(std::size_t start, int line);
  std::size_t append(std::size_t i, bool& blank, bool inScratch);
  std::optional<ReadEnd> fail(std::size_t start, int line);

  std::string_view m_text;
  std::size_t m_position = 0;
  int m_line = 1;
  std::vector<int> m_quoteErrorLines;
  // The current record: its fields, the unquoted text of its quoted fields,
  // and the fields as views.
  std::vector<Field> m_fields;
  std::string m_scratch;
  std::vector<std::string_view> m_views;
  // Set up by the first failed read (see read()).
  bool m_guarded = false;
  std::vector<std::uint8_t> m_failedStates;
  std::vector<Visit> m_trail;
};

}  // namespace qv::importing
