#pragma once

#include <QVariantMap>

#include "backend/core/callable_request.h"
#include "platform/async/task.h"

namespace qv::backend {
struct BackendServices;
}

namespace qv::backend::teams {

class InviteThrottle;

// getInviteInfo {code} -> {teamName, role, sport, valid, invitedEmail?};
// works signed out. Codes match whatever their letter case. A league's
// captain code answers as a team invite; a league team code answers
// {leagueTeamCode: true, orgName, valid} (see leagueTeamCodeInfo).
platform::async::Task<QVariantMap> getInviteInfo(BackendServices& services, InviteThrottle& throttle,
                                                 CallableRequest request);
// createInvite {teamId, role, email?} -> {code}: a role the caller may
// offer; an e-mail invite is mailed and admits one, a code admits 50, both
// for 14 days.
platform::async::Task<QVariantMap> createInvite(BackendServices& services, CallableRequest request);
// redeemInvite {code} -> {teamId, alreadyMember}: makes the caller a member
// in the invite's role and uses the invite once; a member consumes nothing.
// A league team code is not one it redeems ("not-found").
platform::async::Task<QVariantMap> redeemInvite(BackendServices& services, InviteThrottle& throttle,
                                                CallableRequest request);
// revokeTeamInvite {teamId, code} and resendTeamInvite {teamId, code,
// email?}: by a member who may offer the invite's role.
platform::async::Task<QVariantMap> revokeTeamInvite(BackendServices& services, CallableRequest request);
platform::async::Task<QVariantMap> resendTeamInvite(BackendServices& services, CallableRequest request);

}  // namespace qv::backend::teams
