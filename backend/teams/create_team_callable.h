#pragma once

#include <QVariantMap>

#include "backend/core/callable_request.h"
#include "platform/async/task.h"

namespace qv::backend {
struct BackendServices;
}

namespace qv::backend::teams {

// createTeam {name, sport, seasonName?, orgId?} -> {teamId}: the team, the
// caller as its admin, the first season when named, and the team in the
// caller's teamIds (and the league's, inside a league the caller runs).
platform::async::Task<QVariantMap> createTeam(BackendServices& services, CallableRequest request);

}  // namespace qv::backend::teams
