/*
 * Answers the role checks. Staff is everyone but a player, so a role added to TeamRole counts as
 * staff at once.
 */
#include "features/teams/models/team_role.h"

namespace qv::teams {

bool isStaffRole(TeamRole role) { return role != TeamRole::player; }

bool isManagerRole(TeamRole role) { return role == TeamRole::admin || role == TeamRole::coach; }

bool isAdminRole(TeamRole role) { return role == TeamRole::admin; }

}  // namespace qv::teams
