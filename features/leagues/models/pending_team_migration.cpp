/*
 * Converts the migration marker to and from compact JSON text. Both directions use the same two
 * keys, and decoding yields either a marker with a league and at least one team or nothing.
 */
#include "features/leagues/models/pending_team_migration.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace qv::leagues {

std::optional<PendingTeamMigration> decodePendingTeamMigration(const QString& text) {
  const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
  // Text that fails to parse gives a null document, so this one test rejects broken JSON as well
  // as top-level arrays.
  if (!document.isObject()) return std::nullopt;
  const QJsonObject object = document.object();
  const QJsonValue orgId = object.value(QStringLiteral("orgId"));
  const QJsonValue teamIds = object.value(QStringLiteral("teamIds"));
  if (!orgId.isString() || orgId.toString().isEmpty() || !teamIds.isArray()) return std::nullopt;
  PendingTeamMigration migration;
  migration.orgId = orgId.toString();
  for (const QJsonValue& teamId : teamIds.toArray()) {
    if (teamId.isString()) migration.teamIds << teamId.toString();
  }
  // Checked after filtering, because an array such as [1,null] passes the earlier test yet leaves
  // no team.
  if (migration.teamIds.isEmpty()) return std::nullopt;
  return migration;
}

// Does not validate: a marker with an empty orgId or no teams is written, but decodes to nothing.
QString encodePendingTeamMigration(const PendingTeamMigration& migration) {
  QJsonObject object;
  object.insert(QStringLiteral("orgId"), migration.orgId);
  object.insert(QStringLiteral("teamIds"), QJsonArray::fromStringList(migration.teamIds));
  return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

}  // namespace qv::leagues
