#include "features/import/pipeline/import_rows.h"

#include <unordered_map>

#include "features/import/csv/unicode_text.h"

namespace qv::importing {

namespace {

std::string keyOf(std::string_view text) {
  const std::string_view trimmed = trimSpace(text);
  std::string key;
  key.reserve(trimmed.size());
  for (std::size_t i = 0; i < trimmed.size();) {
    const CodePoint c = codePointAt(trimmed, i);
    if (c.value == 0xFFFD && c.length == 1) {
      key += trimmed[i];
    } else {
      appendUtf8(key, toLowerCase(c.value));
    }
    i += c.length;
  }
  return key;
}

}  // namespace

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
    if (header.empty() || among(required, header) || among(optional, header) || among(unknown, header)) continue;
    unknown.push_back(header);
  }
  return unknown;
}

std::vector<std::optional<int>> firstLineWithSameKey(const std::vector<KeyedLine>& rows) {
  std::vector<std::optional<int>> firstLines;
  firstLines.reserve(rows.size());
  std::unordered_map<std::string, int> seen;
  for (const KeyedLine& row : rows) {
    std::string key = keyOf(row.key);
    if (key.empty()) {
      firstLines.emplace_back();
      continue;
    }
    const auto [found, added] = seen.try_emplace(std::move(key), row.line);
    firstLines.push_back(added ? std::nullopt : std::optional<int>(found->second));
  }
  return firstLines;
}

}  // namespace qv::importing
