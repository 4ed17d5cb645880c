#include "features/import/csv/csv_document.h"

namespace qv::importing {

std::optional<std::string_view> CsvRow::value(std::string_view column) const {
  auto found = values.find(column);
  if (found == values.end()) return std::nullopt;
  return std::string_view(found->second);
}

}  // namespace qv::importing
