#include "features/import/csv/csv_document.h"

namespace qv::importing {

std::optional<std::string_view> CsvRow::value(std::string_view column) const {
  for (std::size_t i = headers->size(); i-- > 0;) {
    if ((*headers)[i] != column) continue;
    const std::size_t begin = i == 0 ? 0 : valueEnds[i - 1];
    return std::string_view(values).substr(begin, valueEnds[i] - begin);
  }
  return std::nullopt;
}

}  // namespace qv::importing
