#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "features/teams/models/team_role.h"

namespace qv::teams {

// "Coach", "Admin", "Captain", "Player".
QString teamRoleLabel(TeamRole role);

// The roles a member may invite in or give, in the order the pickers list
// them: an admin coach, admin, captain and player; a coach all but admin; a
// captain captain and player; a player none.
QList<TeamRole> offerableRoles(TeamRole mine);
// What the invite screen offers: the inviter's roles, and player alone
// while the inviter's membership has not loaded.
QList<TeamRole> inviteRolesFor(const std::optional<TeamRole>& mine);
// Whether a member may act on an invite in `role` (resend, cancel); never
// without a membership.
bool mayOfferRole(const std::optional<TeamRole>& mine, TeamRole role);

}  // namespace qv::teams
