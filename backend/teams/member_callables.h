#pragma once

#include <QVariantMap>

#include "backend/core/callable_request.h"
#include "platform/async/task.h"

namespace qv::backend {
struct BackendServices;
}

namespace qv::backend::teams {

// removeMember {teamId, uid} -> {}: by a member who may manage the target's
// role (admins; coaches over non-admins), never of oneself.
platform::async::Task<QVariantMap> removeMember(BackendServices& services, CallableRequest request);
// promoteToManager {teamId, uid, role: admin | coach} -> {}: an admin gives
// admin or coach, a coach gives coach (and not to an admin); never oneself.
platform::async::Task<QVariantMap> promoteToManager(BackendServices& services, CallableRequest request);
// leaveTeam {teamId} -> {}: "failed-precondition" for the only admin.
platform::async::Task<QVariantMap> leaveTeam(BackendServices& services, CallableRequest request);

}  // namespace qv::backend::teams
