#pragma once

#include "core/records/enum_names.h"

namespace qv::teams {

// A member's role on a team, stored by name.
QV_ENUM(TeamRole, coach, admin, captain, player);

// Admin, coach and captain: they invite and open the staff pages.
bool isStaffRole(TeamRole role);
// Admin and coach.
bool isManagerRole(TeamRole role);
bool isAdminRole(TeamRole role);

}  // namespace qv::teams
