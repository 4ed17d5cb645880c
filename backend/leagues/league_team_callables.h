#pragma once

#include <QVariantMap>

#include "backend/core/callable_request.h"
#include "platform/async/task.h"

namespace qv::backend {
struct BackendServices;
namespace teams {
class InviteThrottle;
}
}  // namespace qv::backend

// Bringing teams into a league: by a league team code that a team's manager
// redeems, or linked directly by someone who runs both.
namespace qv::backend::leagues {

// A league team code works for this many teams and days.
inline constexpr int kLeagueTeamInviteUses = 25;
inline constexpr int kLeagueTeamInviteDays = 14;

// createLeagueTeamInvite {orgId} -> {code}: an admin of the active league
// makes a new code (kind team), indexed like every league code.
platform::async::Task<QVariantMap> createLeagueTeamInvite(BackendServices& services, CallableRequest request);
// getLeagueTeamInviteInfo {code} -> {orgName, sport, valid}, signed in or
// out, and nothing more: valid is false once the code has expired or its
// league is archived. Unknown codes count against the caller in `throttle`.
platform::async::Task<QVariantMap> getLeagueTeamInviteInfo(BackendServices& services, teams::InviteThrottle& throttle,
                                                           CallableRequest request);
// redeemLeagueTeamInvite {code, teamId} -> {orgId, orgName, alreadyLinked}:
// a team's admin or coach brings it into the code's league, in one
// transaction with the code's use; a team already in that league answers
// alreadyLinked and uses nothing.
platform::async::Task<QVariantMap> redeemLeagueTeamInvite(BackendServices& services, teams::InviteThrottle& throttle,
                                                          CallableRequest request);
// linkTeamToOrganization {orgId, teamId} -> {}: by an admin of the active
// league who is also an admin or coach of the team.
platform::async::Task<QVariantMap> linkTeamToOrganization(BackendServices& services, CallableRequest request);

}  // namespace qv::backend::leagues
