#pragma once

#include <QString>

#include "features/teams/models/roster_entry.h"
#include "features/teams/models/team_member.h"

namespace qv::teams {

// A member's name on the team: the season's roster entry name when the
// entry has one, else the member's own name, else "Unnamed player". An
// empty name counts as a name.
QString memberDisplayName(const TeamMember& member, const RosterEntry* entry);

}  // namespace qv::teams
