/*
 * Judges one row of a teams file from its texts and the marks the checks left on it. status() and
 * issue() each hold the rules for a usable row and have to change together; createsTeam() builds
 * on status().
 */
#include "features/import/models/team_import_row.h"

#include "features/import/models/player_import_row.h"

namespace qv::importing {

QString teamNameKey(const QString& name) { return name.trimmed().toLower(); }

ImportRowStatus TeamImportRow::status() const {
  const bool usable = !quoteError && !teamName.trimmed().isEmpty() && looksLikeEmail(captainEmail) && !duplicateOfLine;
  // Comes before the league match, so a broken row needs its fix even when its resolution is
  // createAnyway.
  if (!usable) return ImportRowStatus::needsFix;
  if (!existingTeamId) return ImportRowStatus::ready;
  return resolution == DuplicateResolution::skip ? ImportRowStatus::skipped : ImportRowStatus::duplicate;
}

std::optional<QString> TeamImportRow::issue() const {
  if (quoteError) return QStringLiteral("unmatched quote - fix this line in the file");
  if (teamName.trimmed().isEmpty()) return QStringLiteral("missing - add a team name");
  if (captainEmail.trimmed().isEmpty()) return QStringLiteral("missing - add email");
  if (!looksLikeEmail(captainEmail)) return QStringLiteral("that doesn't look like an email");
  if (duplicateOfLine) return QStringLiteral("same team name as line %1").arg(*duplicateOfLine);
  return std::nullopt;
}

bool TeamImportRow::createsTeam() const {
  const ImportRowStatus shown = status();
  // A duplicate here is a taken name the user chose to create anyway; with skip the row would be
  // skipped.
  return shown == ImportRowStatus::ready || shown == ImportRowStatus::duplicate;
}

}  // namespace qv::importing
