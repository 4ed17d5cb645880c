#pragma once

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "features/import/csv/csv_document.h"
#include "features/import/csv/csv_reader.h"
#include "features/import/models/import_row_status.h"
#include "features/import/pipeline/repeat_index.h"

namespace qv::importing {

// A flow's rows in line order, or the required columns the file lacks (in
// the flow's order), never both.
template <class Row>
struct ImportParseResult {
  std::vector<Row> rows;
  std::vector<std::string> missingColumns;
  // The file's columns the flow does not read, in file order, when the
  // flow named its optional ones.
  std::vector<std::string> unknownColumns;
};

// The document's columns that are neither required nor optional, each once.
std::vector<std::string> unknownColumnsOf(const CsvDocument& document, const std::vector<std::string>& required,
                                          const std::vector<std::string>& optional);

// The required columns, in the order given, that the document's header lacks.
std::vector<std::string> missingColumnsOf(const CsvDocument& document, const std::vector<std::string>& required);

// The parse step every flow shares: the file's rows through the row maker
// and its quote-error lines through the quote-error maker, by line; or,
// when a required column is missing, only the missing columns. A flow that
// names its optional columns learns the file's other columns as well.
template <class Row>
ImportParseResult<Row> parseImportRows(const std::vector<std::string>& required,
                                       const std::function<Row(int line)>& quoteErrorRow,
                                       const std::function<Row(const CsvRow&)>& rowFromCsv, std::string_view text,
                                       const std::optional<std::vector<std::string>>& optional = std::nullopt) {
  const CsvDocument document = readCsv(text);
  ImportParseResult<Row> result;
  if (optional) result.unknownColumns = unknownColumnsOf(document, required, *optional);
  result.missingColumns = missingColumnsOf(document, required);
  if (!result.missingColumns.empty()) return result;
  result.rows.reserve(document.rows.size() + document.quoteErrorLines.size());
  for (const CsvRow& row : document.rows) result.rows.push_back(rowFromCsv(row));
  for (const int line : document.quoteErrorLines) result.rows.push_back(quoteErrorRow(line));
  std::stable_sort(result.rows.begin(), result.rows.end(), [](const Row& a, const Row& b) { return a.line < b.line; });
  return result;
}

// For each entry, the line of the first earlier entry with the same key
// (trimmed, lower-cased), or none; an empty key never matches.
std::vector<std::optional<int>> firstLineWithSameKey(const std::vector<KeyedLine>& rows);

template <class Row>
int countRowsWithStatus(const std::vector<Row>& rows, ImportRowStatus status) {
  return static_cast<int>(
      std::count_if(rows.begin(), rows.end(), [status](const Row& row) { return row.status() == status; }));
}

}  // namespace qv::importing
