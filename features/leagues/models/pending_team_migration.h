#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace qv::leagues {

// The device's marker of teams being moved into a newly created league,
// kept under the preference key below until the move is done.
inline constexpr const char* kPendingTeamMigrationKey = "pending_team_migration";

struct PendingTeamMigration {
  QString orgId;
  QStringList teamIds;

  bool operator==(const PendingTeamMigration&) const = default;
};

// Nothing unless the text is a JSON object with a non-empty `orgId` text
// and a `teamIds` array holding at least one text (other elements are
// dropped). Never throws.
std::optional<PendingTeamMigration> decodePendingTeamMigration(const QString& text);
// {"orgId": ..., "teamIds": [...]}
QString encodePendingTeamMigration(const PendingTeamMigration& migration);

}  // namespace qv::leagues
