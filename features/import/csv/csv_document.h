#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv::importing {

// A data row of an import file: the physical line its record starts on and
// the trimmed value of every header column ("" where the record is short).
struct CsvRow {
  int line = 0;
  // The document's headers, shared by all its rows.
  std::shared_ptr<const std::vector<std::string>> headers;
  // The values in header order, one after another; valueEnds[i] is where
  // the value of headers[i] ends.
  std::string values;
  std::vector<std::size_t> valueEnds;

  // none for a name that is not a column of the header. With two columns of
  // one name the later one's value.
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
