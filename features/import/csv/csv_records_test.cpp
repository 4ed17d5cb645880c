/*
 * Checks CsvRecordSplitter against a second, plainer splitter on many short random texts. One
 * helper drains the splitter into owned strings, the other works out the expected result from the
 * same text. The test then compares the error lines, the number of records, and the line and
 * fields of each record, printing the text on a mismatch.
 */
#include "features/import/csv/csv_records.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace qv::importing {
namespace {

struct CsvRecord {
  int line = 0;
  std::vector<std::string> fields;
};

struct CsvRecords {
  std::vector<CsvRecord> records;
  std::vector<int> quoteErrorLines;
};

CsvRecords splitCsvRecords(std::string_view text) {
  CsvRecords result;
  CsvRecordSplitter splitter(text);
  while (const std::optional<CsvRecordView> record = splitter.next()) {
    // Copies the fields into strings at once, since the next call to next() makes the views
    // invalid.
    result.records.push_back({record->line, {record->fields.begin(), record->fields.end()}});
  }
  // Taken after the loop, because failures are noted while reading. A text of one lone quote gives
  // no record but one error line.
  result.quoteErrorLines = splitter.quoteErrorLines();
  return result;
}

// The record splitting read literally: every failed record scans to the end
// of the text again. The splitter must give the same records, only faster.
CsvRecords splitNaively(std::string_view text) {
  auto breakLength = [&](std::size_t i) {
    return text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
  };
  auto blank = [](const std::string& s) { return s.find_first_not_of(" \t\n\r") == std::string::npos; };
  CsvRecords result;
  std::size_t position = 0;
  int line = 1;
  while (position < text.size()) {
    CsvRecord record{line, {}};
    std::string buffer;
    bool inQuotes = false;
    bool ended = false;
    std::size_t i = position;
    int at = line;
    while (i < text.size() && !ended) {
      char c = text[i];
      // Tested before the closing quote, or a doubled quote would end the field. "a""b" reads as
      // a"b.
      if (inQuotes && c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        buffer += '"';
        i += 2;
      } else if (inQuotes && c == '"') {
        inQuotes = false;
        ++i;
      } else if (inQuotes && (c == '\r' || c == '\n')) {
        buffer += '\n';
        i += breakLength(i);
        ++at;
      } else if (inQuotes) {
        buffer += c;
        ++i;
      } else if (c == '"' && blank(buffer)) {
        // A quote opens only while the field so far is blank, and those blanks are dropped. In a"b
        // the quote is ordinary text.
        buffer.clear();
        inQuotes = true;
        ++i;
      } else if (c == ',') {
        record.fields.push_back(buffer);
        buffer.clear();
        ++i;
      } else if (c == '\r' || c == '\n') {
        i += breakLength(i);
        ended = true;
      } else {
        buffer += c;
        ++i;
      }
    }
    if (inQuotes) {
      result.quoteErrorLines.push_back(line);
      std::size_t next = text.find_first_of("\r\n", position);
      position = next == std::string_view::npos ? text.size() : next + breakLength(next);
      ++line;
      continue;
    }
    record.fields.push_back(buffer);
    result.records.push_back(record);
    position = i;
    line = at + 1;
  }
  return result;
}

TEST(CsvRecordsTest, SplitsLikeTheLiteralReadingOnRandomTexts) {
  std::mt19937 random(20240601);
  // Three of the nine characters are quotes, so unclosed and doubled quotes come up often.
  const std::string alphabet = "\"\"\"a,, \n\r";
  for (int round = 0; round < 20000; ++round) {
    std::string text(random() % 24, ' ');
    for (char& c : text) c = alphabet[random() % alphabet.size()];
    CsvRecords fast = splitCsvRecords(text);
    CsvRecords slow = splitNaively(text);
    ASSERT_EQ(fast.quoteErrorLines, slow.quoteErrorLines) << ::testing::PrintToString(text);
    // Must hold before the loop, which indexes both lists by the same i.
    ASSERT_EQ(fast.records.size(), slow.records.size()) << ::testing::PrintToString(text);
    for (std::size_t i = 0; i < fast.records.size(); ++i) {
      ASSERT_EQ(fast.records[i].line, slow.records[i].line) << ::testing::PrintToString(text);
      ASSERT_EQ(fast.records[i].fields, slow.records[i].fields) << ::testing::PrintToString(text);
    }
  }
}

}  // namespace
}  // namespace qv::importing
