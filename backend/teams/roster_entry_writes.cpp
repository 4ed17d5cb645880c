/*
 * Builds the fields for a joining member's roster entry, leaving out whatever was not given so
 * that a merge keeps the stored value.
 */
#include "backend/teams/roster_entry_writes.h"

namespace qv::backend::teams {

platform::docdb::Map joinedRosterEntry(const QString& uid, const std::optional<QString>& displayName,
                                       const std::optional<int>& jerseyNumber, const std::optional<QString>& position) {
  platform::docdb::Map entry{{QStringLiteral("uid"), uid}, {QStringLiteral("active"), true}};
  // Trimming serves only the blank test: " Cy " is written with its spaces.
  if (displayName && !displayName->trimmed().isEmpty())
    entry.insert_or_assign(QStringLiteral("displayName"), *displayName);
  if (jerseyNumber) entry.insert_or_assign(QStringLiteral("jerseyNumber"), *jerseyNumber);
  if (position) entry.insert_or_assign(QStringLiteral("position"), *position);
  return entry;
}

}  // namespace qv::backend::teams
