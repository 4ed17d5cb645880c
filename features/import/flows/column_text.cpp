/*
 * Reads a CSV cell as a QString, keeping a column missing from the header apart from an empty cell
 * until columnText folds both into empty text.
 */
#include "features/import/flows/column_text.h"

namespace qv::importing {

std::optional<QString> optionalColumnText(const CsvRow& row, std::string_view column) {
  const std::optional<std::string_view> value = row.value(column);
  if (!value) return std::nullopt;
  // A string_view need not end in a null character, so the size has to be passed along.
  return QString::fromUtf8(value->data(), static_cast<qsizetype>(value->size()));
}

QString columnText(const CsvRow& row, std::string_view column) {
  return optionalColumnText(row, column).value_or(QString());
}

}  // namespace qv::importing
