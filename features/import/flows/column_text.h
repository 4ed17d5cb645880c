#pragma once

#include <QString>
#include <optional>
#include <string_view>

#include "features/import/csv/csv_document.h"

namespace qv::importing {

// The row's text in the column; none where the header has no such column.
std::optional<QString> optionalColumnText(const CsvRow& row, std::string_view column);
// The same, empty where the header has no such column.
QString columnText(const CsvRow& row, std::string_view column);

}  // namespace qv::importing
