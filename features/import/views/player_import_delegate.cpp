#include "features/import/views/player_import_delegate.h"

#include "core/ui/lists/record_list_model.h"

namespace qv::importing {

namespace {

bool nameFlagged(const PlayerImportRow& row) {
  return !row.quoteError && (row.playerName.trimmed().isEmpty() || isPlayerNameTooLong(row.playerName));
}
bool emailFlagged(const PlayerImportRow& row) {
  return !row.quoteError && (!looksLikeEmail(row.email) || row.duplicateOfLine.has_value());
}

}  // namespace

std::vector<std::optional<double>> playerColumnWidths() { return {28, std::nullopt, 200, 70, 90}; }
QStringList playerColumnTitles() {
  return {QString(), QStringLiteral("PLAYER"), QStringLiteral("EMAIL"), QStringLiteral("#"), QStringLiteral("STATUS")};
}

PlayerImportDelegate::PlayerImportDelegate(bool wide, Replace replace, QObject* parent)
    : ImportRowDelegate(wide, playerColumnWidths(), playerColumnTitles(), parent), m_replace(std::move(replace)) {}

ImportRowLook PlayerImportDelegate::lookAt(const QModelIndex& index, unsigned) const {
  const auto& row = core::ui::recordAt<PlayerImportRow>(index);
  const ImportRowStatus status = row.status();
  ImportRowLook look{.status = status};
  if (status == ImportRowStatus::needsFix) look.issueLine = importIssueLine(status, row.line, row.issue());
  look.primary = importEditableCell({.field = name,
                                     .value = row.playerName,
                                     .flagged = nameFlagged(row),
                                     .hint = QStringLiteral("add a name"),
                                     .placeholder = QStringLiteral("-")});
  const ImportCellLook emailCell = importEditableCell({.field = email,
                                                       .value = row.email,
                                                       .flagged = emailFlagged(row),
                                                       .hint = QStringLiteral("add email"),
                                                       .keyboardType = core::ui::PavKeyboardType::emailAddress});
  if (isWide()) {
    look.others = {emailCell,
                   importTextCell(row.jerseyNumber ? QString::number(*row.jerseyNumber) : QStringLiteral("-")),
                   importStatusCell(look.status)};
    return look;
  }
  look.trailing = importStatusCell(look.status);
  if (!row.quoteError) look.secondary = {emailCell};
  return look;
}

void PlayerImportDelegate::edit(const QModelIndex& index, int field, const QString& text) const {
  PlayerImportRow copy = core::ui::recordAt<PlayerImportRow>(index);
  (field == email ? copy.email : copy.playerName) = text;
  m_replace(index.row(), std::move(copy));
}

}  // namespace qv::importing
