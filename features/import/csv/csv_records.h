#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qv::importing {

// One record of a CSV text: the physical line it starts on (from 1) and its
// fields in column order (at least one; an empty line gives one empty field).
struct CsvRecord {
  int line = 0;
  std::vector<std::string> fields;
};

struct CsvRecords {
  std::vector<CsvRecord> records;
  // Start lines of records whose quote was still open at the end of the
  // text, ascending.
  std::vector<int> quoteErrorLines;
};

// Splits the text into records. A record whose quote never closes is noted
// by its start line and reading resumes on the line after that start, so
// the rest of its text is read again as further records. Linear in the text
// however many such records there are.
CsvRecords splitCsvRecords(std::string_view text);

}  // namespace qv::importing
