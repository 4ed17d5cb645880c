/*
 * Presents a league's team rows in the preview and hands the user's changes back to the owner. The
 * look is derived from the row at each call, and it includes a conflict panel when the row carries
 * the id of an existing team. Both typing and choosing send a full copy of the row, with one thing
 * changed, through the same callback. The model is not written here, so a change shows only after
 * the owner has stored the copy.
 */
#include "features/import/views/team_import_delegate.h"

#include "core/ui/lists/record_list_model.h"
#include "features/import/models/player_import_row.h"

namespace qv::importing {

namespace {

// A row that repeats another line is flagged at its name, not at its e-mail.
bool nameFlagged(const TeamImportRow& row) {
  return !row.quoteError && (row.teamName.trimmed().isEmpty() || row.duplicateOfLine.has_value());
}
bool emailFlagged(const TeamImportRow& row) { return !row.quoteError && !looksLikeEmail(row.captainEmail); }

// A missing or blank division, such as two spaces, shows as "-"; any other text shows as it
// stands, without trimming.
QString divisionText(const TeamImportRow& row) {
  return row.division && !row.division->trimmed().isEmpty() ? *row.division : QStringLiteral("-");
}

}  // namespace

// Matched by position with the titles below; the entry without a number belongs to TEAM NAME.
std::vector<std::optional<double>> teamColumnWidths() { return {28, std::nullopt, 200, 110, 90}; }
QStringList teamColumnTitles() {
  return {QString(), QStringLiteral("TEAM NAME"), QStringLiteral("CAPTAIN EMAIL"), QStringLiteral("DIVISION"),
          QStringLiteral("STATUS")};
}

QString teamConflictText(const TeamImportRow& row) {
  return QStringLiteral("A team named \"") + row.teamName +
         QStringLiteral("\" is already in this league. Choose what this row should do:");
}

TeamImportDelegate::TeamImportDelegate(bool wide, Replace replace, QObject* parent)
    : ImportRowDelegate(wide, teamColumnWidths(), teamColumnTitles(), parent), m_replace(std::move(replace)) {}

// The latched bits go unused, as no cell here comes or goes with what the user types.
ImportRowLook TeamImportDelegate::lookAt(const QModelIndex& index, unsigned) const {
  const auto& row = core::ui::recordAt<TeamImportRow>(index);
  const ImportRowStatus status = row.status();
  ImportRowLook look{.status = status};
  if (status == ImportRowStatus::needsFix) look.issueLine = importIssueLine(status, row.line, row.issue());
  look.primary = importEditableCell({.field = teamName,
                                     .value = row.teamName,
                                     .flagged = nameFlagged(row),
                                     .hint = QStringLiteral("add a team name"),
                                     .placeholder = QStringLiteral("-")});
  const ImportCellLook emailCell = importEditableCell({.field = captainEmail,
                                                       .value = row.captainEmail,
                                                       .flagged = emailFlagged(row),
                                                       .hint = QStringLiteral("add email"),
                                                       .keyboardType = core::ui::PavKeyboardType::emailAddress});
  // The options must stand in the order of the Option enum, since chosen is an index into them:
  // skip is 0 and createAnyway is 1. Any resolution other than skip shows the second as chosen.
  if (row.existingTeamId) {
    look.choice = ImportChoiceLook{.text = teamConflictText(row),
                                   .options = {QStringLiteral("Skip - keep existing"), QStringLiteral("Create anyway")},
                                   .chosen = row.resolution == DuplicateResolution::skip ? skip : createAnyway};
  }
  if (isWide()) {
    look.others = {emailCell, importTextCell(divisionText(row), 2), importStatusCell(look.status)};
    return look;
  }
  look.trailing = importStatusCell(look.status);
  // In the narrow layout a row with a quote error has no second line; the division is left out for
  // all rows.
  if (!row.quoteError) look.secondary = {emailCell};
  return look;
}

void TeamImportDelegate::edit(const QModelIndex& index, int field, const QString& text) const {
  // Any field other than captainEmail is written to the team name, so a third editable field would
  // need its own case here.
  TeamImportRow copy = core::ui::recordAt<TeamImportRow>(index);
  (field == captainEmail ? copy.captainEmail : copy.teamName) = text;
  m_replace(index.row(), std::move(copy));
}

void TeamImportDelegate::choose(const QModelIndex& index, int option) const {
  TeamImportRow copy = core::ui::recordAt<TeamImportRow>(index);
  // Option 1 creates the team anyway; any other value falls back to skip, which keeps the existing
  // team.
  copy.resolution = option == createAnyway ? DuplicateResolution::createAnyway : DuplicateResolution::skip;
  m_replace(index.row(), std::move(copy));
}

}  // namespace qv::importing
