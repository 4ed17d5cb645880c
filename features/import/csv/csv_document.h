#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv::importing {

// A data row of an import file: the physical line its record starts on and
// the trimmed value of every header column ("" where the record is short).
struct CsvRow {
  int line = 0;
  std::map<std::string, std::string, std::less<>> values;

  // none for a name that is not a column of the header.
  std::optional<std::string_view> value(std::string_view column) const;
};

struct CsvDocument {
  // Normalised column names in header order; two may be equal.
  std::vector<std::string> headers;
  std::vector<CsvRow> rows;
  // Lines after the header whose record's quote never closed, ascending.
  std::vector<int> quoteErrorLines;
};

}  // namespace qv::importing
