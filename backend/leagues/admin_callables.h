#pragma once

#include <QVariantMap>

#include "backend/core/callable_request.h"
#include "platform/async/task.h"

namespace qv::backend {
struct BackendServices;
}

namespace qv::backend::leagues {

// Any admin of an active league invites another admin by e-mail: an admin
// invite under the league's pendingInvites, its code indexed and mailed.
// Answers {code}.
platform::async::Task<QVariantMap> inviteOrgAdmin(BackendServices& services, CallableRequest request);
// The owner takes an admin (never the owner) out of the league.
platform::async::Task<QVariantMap> removeOrgAdmin(BackendServices& services, CallableRequest request);
// The owner hands the league to one of its admins: the league's ownerUid
// and both admin records change in one transaction, so an interrupted
// transfer leaves the old owner in place.
platform::async::Task<QVariantMap> transferOrgOwnership(BackendServices& services, CallableRequest request);

}  // namespace qv::backend::leagues
