#include "features/import/csv/csv_reader.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "features/import/csv/csv_records.h"
#include "features/import/csv/unicode_text.h"

namespace qv::importing {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The row of a record's trimmed fields: one value a header column, "" where
// the record is short, its columns past the header dropped.
CsvRow rowOf(int line, const std::shared_ptr<const std::vector<std::string>>& headers,
             const std::vector<std::string_view>& fields) {
  CsvRow row{line, headers, {}, {}};
  const std::size_t columns = headers->size();
  const std::size_t present = std::min(columns, fields.size());
  std::size_t length = 0;
  for (std::size_t column = 0; column < present; ++column) length += fields[column].size();
  row.values.reserve(length);
  row.valueEnds.reserve(columns);
  for (std::size_t column = 0; column < columns; ++column) {
    if (column < present) row.values += fields[column];
    row.valueEnds.push_back(row.values.size());
  }
  return row;
}

}  // namespace

std::string normalizeCsvHeader(std::string_view header) {
  std::string_view trimmed = trimSpace(header);
  std::string normalized;
  normalized.reserve(trimmed.size());
  bool inSeparatorRun = false;
  for (std::size_t i = 0; i < trimmed.size();) {
    CodePoint c = codePointAt(trimmed, i);
    if (c.value == '-' || isTrimmedSpace(c.value)) {
      if (!inSeparatorRun) normalized += '_';
      inSeparatorRun = true;
    } else if (c.value == 0xFFFD && c.length == 1) {
      normalized += trimmed[i];  // a byte that is not UTF-8 stays as it was
      inSeparatorRun = false;
    } else {
      appendUtf8(normalized, toLowerCase(c.value));
      inSeparatorRun = false;
    }
    i += c.length;
  }
  return normalized;
}

CsvDocument readCsv(std::string_view text) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  CsvRecordSplitter splitter(text);
  CsvDocument document;
  std::shared_ptr<const std::vector<std::string>> headers;
  int headerLine = 0;
  std::vector<std::string_view> trimmed;
  while (const std::optional<CsvRecordView> record = splitter.next()) {
    trimmed.clear();
    for (std::string_view field : record->fields) trimmed.push_back(trimSpace(field));
    if (std::all_of(trimmed.begin(), trimmed.end(), [](std::string_view field) { return field.empty(); })) continue;
    if (!headers) {
      for (std::string_view field : record->fields) document.headers.push_back(normalizeCsvHeader(field));
      headers = std::make_shared<const std::vector<std::string>>(document.headers);
      headerLine = record->line;
      continue;
    }
    document.rows.push_back(rowOf(record->line, headers, trimmed));
  }
  for (int line : splitter.quoteErrorLines()) {
    if (line > headerLine) document.quoteErrorLines.push_back(line);
  }
  return document;
}

}  // namespace qv::importing
