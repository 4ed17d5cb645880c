/*
 * Builds the plain descriptions a preview row is drawn from. Each cell helper sets the members its
 * kind uses and leaves the others at their defaults.
 */
#include "features/import/views/import_row_look.h"

#include "features/import/views/import_status_views.h"

namespace qv::importing {

ImportCellLook importTextCell(QString text, int maxLines, bool small) {
  return {.text = std::move(text), .maxLines = maxLines, .small = small};
}

ImportCellLook importStatusCell(ImportRowStatus status) {
  return {.kind = ImportCellLook::Kind::status, .text = importStatusLabel(status), .status = status};
}

ImportCellLook importEditableCell(ImportEditableCell cell) {
  return {.kind = ImportCellLook::Kind::editable,
          .text = std::move(cell.value),
          .maxLines = 2,
          .field = cell.field,
          .flagged = cell.flagged,
          .hint = std::move(cell.hint),
          .placeholder = std::move(cell.placeholder),
          .keyboardType = cell.keyboardType};
}

std::optional<QString> importIssueLine(ImportRowStatus status, int line, const std::optional<QString>& issue) {
  if (status != ImportRowStatus::needsFix || !issue) return std::nullopt;
  return QStringLiteral("Line %1: %2").arg(line).arg(*issue);
}

}  // namespace qv::importing
