#pragma once

#include <QVariantMap>

#include "backend/core/callable_request.h"
#include "platform/async/task.h"

namespace qv::backend {
struct BackendServices;
}

namespace qv::backend::importing {

// importTeamPlayers {teamId, players: [{playerName, email, ...}]} ->
// {invitedCount, skippedCount}: by a manager of the team or an admin of its
// league; at most 200 players. Each usable player not yet on the team and
// without an open invite gets an e-mail invite, all written in one batch
// (all or none) and mailed after it commits; the rest count as skipped.
platform::async::Task<QVariantMap> importTeamPlayers(BackendServices& services, CallableRequest request);

}  // namespace qv::backend::importing
