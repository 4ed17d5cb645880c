#pragma once

#include "backend/core/callable_request.h"
#include "platform/async/task.h"

namespace qv::backend {
struct BackendServices;
}

namespace qv::backend::accounts {

// "deleteAccount" {}: removes the caller's team memberships, league admin
// entries and user document, then the auth account. Fails
// "failed-precondition" with details {reason: "requires-recent-login"} when
// the caller last signed in too long ago, and "failed-precondition" with
// the team or league named when the caller is a team's only admin or a
// league's owner; nothing is removed then.
platform::async::Task<QVariantMap> deleteAccount(BackendServices& services, CallableRequest request);

}  // namespace qv::backend::accounts
