#pragma once

#include <QString>
#include <optional>

#include "features/import/models/import_row_status.h"

namespace qv::importing {

// At most this many teams are created by one import; the server holds to it too.
inline constexpr int kTeamsImportLimit = 100;

// What a row whose name is already a team of the league does: left out
// (the existing team unchanged), or created anyway.
enum class DuplicateResolution { skip, createAnyway };

// One row of a league's teams file. Rows are replaced, never changed.
struct TeamImportRow {
  int line = 0;
  bool quoteError = false;
  QString teamName;
  QString captainEmail;
  std::optional<QString> captainName;  // none when the file has no captain_name column
  std::optional<QString> division;     // none when the file has no division column
  std::optional<QString> existingTeamId;
  std::optional<int> duplicateOfLine;
  DuplicateResolution resolution = DuplicateResolution::skip;

  // Ready; skipped or duplicate (will add) for a name the league has; else needsFix.
  ImportRowStatus status() const;
  // The first problem of the row ("missing - add a team name"); a name the
  // league already has is no problem.
  std::optional<QString> issue() const;
  // Ready and duplicate rows create a team.
  bool createsTeam() const;

  bool operator==(const TeamImportRow&) const = default;
};

// A team name as rows and league teams are matched: trimmed, lower-cased.
QString teamNameKey(const QString& name);

}  // namespace qv::importing
