/*
 * Maps a member's role to its label and to the roles that member may hand out. `inviteRolesFor`
 * and `mayOfferRole` both rest on `offerableRoles` and differ without a membership: the first
 * falls back to player, the second refuses.
 */
#include "features/teams/state/team_role_offers.h"

namespace qv::teams {

QString teamRoleLabel(TeamRole role) {
  switch (role) {
    case TeamRole::coach: return QStringLiteral("Coach");
    case TeamRole::admin: return QStringLiteral("Admin");
    case TeamRole::captain: return QStringLiteral("Captain");
    case TeamRole::player: return QStringLiteral("Player");
  }
  // Reached only by a value outside the enumerators above.
  return QStringLiteral("Player");
}

QList<TeamRole> offerableRoles(TeamRole mine) {
  switch (mine) {
    case TeamRole::admin: return {TeamRole::coach, TeamRole::admin, TeamRole::captain, TeamRole::player};
    case TeamRole::coach: return {TeamRole::coach, TeamRole::captain, TeamRole::player};
    case TeamRole::captain: return {TeamRole::captain, TeamRole::player};
    case TeamRole::player: return {};
  }
  return {};
}

QList<TeamRole> inviteRolesFor(const std::optional<TeamRole>& mine) {
  return mine ? offerableRoles(*mine) : QList<TeamRole>{TeamRole::player};
}

// A captain gets true for player and false for coach.
bool mayOfferRole(const std::optional<TeamRole>& mine, TeamRole role) {
  return mine && offerableRoles(*mine).contains(role);
}

}  // namespace qv::teams
