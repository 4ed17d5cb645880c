/*
 * Picks the name by presence, not content; a null entry means the member has none this season.
 */
#include "features/teams/models/member_display_name.h"

namespace qv::teams {

QString memberDisplayName(const TeamMember& member, const RosterEntry* entry) {
  if (entry && entry->displayName) return *entry->displayName;
  return member.displayName.value_or(QStringLiteral("Unnamed player"));
}

}  // namespace qv::teams
