#pragma once

#include <QVariantMap>

#include "backend/core/callable_request.h"
#include "platform/async/task.h"

namespace qv::backend {
struct BackendServices;
}

namespace qv::backend::teams {

// deleteTeam {teamId} -> {}: by an admin only. The team leaves every user's
// teamIds and its league's, then the team document goes with everything
// under it (members, seasons, rosters, events, invites, chat, polls, dues).
platform::async::Task<QVariantMap> deleteTeam(BackendServices& services, CallableRequest request);

}  // namespace qv::backend::teams
