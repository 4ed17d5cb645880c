#pragma once

#include <QVariantMap>

#include "backend/core/callable_request.h"
#include "platform/async/task.h"

namespace qv::backend {
struct BackendServices;
}

namespace qv::backend::leagues {

// unlinkTeamFromOrganization {orgId, teamId} -> {}: by an admin or the owner
// of an active league, for one of its own teams. In one commit the team
// loses its orgId, the league its teamIds entry, and the activity log gains
// the removal; the team itself, its members and its history stay.
platform::async::Task<QVariantMap> unlinkTeamFromOrganization(BackendServices& services, CallableRequest request);

}  // namespace qv::backend::leagues
