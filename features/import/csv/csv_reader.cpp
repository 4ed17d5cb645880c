#include "features/import/csv/csv_reader.h"

#include <algorithm>

#include "features/import/csv/csv_records.h"
#include "features/import/csv/unicode_text.h"

namespace qv::importing {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool isBlank(const CsvRecord& record) {
  return std::all_of(record.fields.begin(), record.fields.end(),
                     [](const std::string& field) { return trimSpace(field).empty(); });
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
  CsvRecords split = splitCsvRecords(text);

  std::vector<CsvRecord> records;
  for (CsvRecord& record : split.records) {
    if (!isBlank(record)) records.push_back(std::move(record));
  }
  CsvDocument document;
  if (records.empty()) {
    document.quoteErrorLines = std::move(split.quoteErrorLines);
    return document;
  }

  const CsvRecord& header = records.front();
  for (const std::string& field : header.fields) document.headers.push_back(normalizeCsvHeader(field));
  for (auto record = records.begin() + 1; record != records.end(); ++record) {
    CsvRow row;
    row.line = record->line;
    for (std::size_t column = 0; column < document.headers.size(); ++column) {
      std::string value = column < record->fields.size() ? std::string(trimSpace(record->fields[column])) : "";
      // With two columns of one name the later one wins.
      row.values.insert_or_assign(document.headers[column], std::move(value));
    }
    document.rows.push_back(std::move(row));
  }
  for (int line : split.quoteErrorLines) {
    if (line > header.line) document.quoteErrorLines.push_back(line);
  }
  return document;
}

}  // namespace qv::importing
