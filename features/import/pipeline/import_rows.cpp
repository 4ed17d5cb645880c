/*
 * Compares a CSV header with the columns a flow names and finds repeated keys in a list of rows.
 * Column names match by exact string equality, so case and blanks count, while repeated keys are
 * matched through RepeatIndex, which ignores both.
 */
#include "features/import/pipeline/import_rows.h"

namespace qv::importing {

std::vector<std::string> missingColumnsOf(const CsvDocument& document, const std::vector<std::string>& required) {
  std::vector<std::string> missing;
  for (const std::string& column : required) {
    if (std::find(document.headers.begin(), document.headers.end(), column) == document.headers.end()) {
      missing.push_back(column);
    }
  }
  return missing;
}

std::vector<std::string> unknownColumnsOf(const CsvDocument& document, const std::vector<std::string>& required,
                                          const std::vector<std::string>& optional) {
  const auto among = [](const std::vector<std::string>& columns, const std::string& column) {
    return std::find(columns.begin(), columns.end(), column) != columns.end();
  };
  std::vector<std::string> unknown;
  for (const std::string& header : document.headers) {
    // Looking in unknown too lists a repeated header once: headers a, x, "", x with a required
    // give just x.
    if (header.empty() || among(required, header) || among(optional, header) || among(unknown, header)) continue;
    unknown.push_back(header);
  }
  return unknown;
}

std::vector<std::optional<int>> firstLineWithSameKey(const std::vector<KeyedLine>& rows) {
  // The index dies with this call; rekeying rows later needs a RepeatIndex that is kept.
  return RepeatIndex().assign(rows);
}

}  // namespace qv::importing
