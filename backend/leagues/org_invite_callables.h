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

namespace qv::backend::leagues {

// A signed-in person redeems a league admin invite {code} and becomes an
// admin of its league, in one transaction with the invite's claim.
// Answers {orgId}.
// Unknown codes count against the caller in `throttle`, as the team
// invites' do, so admin codes cannot be found by trying them.
platform::async::Task<QVariantMap> redeemOrgInvite(BackendServices& services, teams::InviteThrottle& throttle,
                                                   CallableRequest request);
// An admin withdraws one of the league's unclaimed invites {orgId, inviteId}.
platform::async::Task<QVariantMap> revokeOrgInvite(BackendServices& services, CallableRequest request);
// An admin mails an admin or captain invite again, to its own address or to
// the `email` given (which then becomes its address).
platform::async::Task<QVariantMap> resendOrgInvite(BackendServices& services, CallableRequest request);

}  // namespace qv::backend::leagues
