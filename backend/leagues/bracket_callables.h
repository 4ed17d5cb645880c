#pragma once

#include <QVariantMap>

#include "backend/core/callable_request.h"
#include "platform/async/task.h"

namespace qv::backend {
struct BackendServices;
}

namespace qv::backend::leagues {

// createOrgBracket {orgId, seasonId, name?, seedTeamIds} -> {bracketId}: for
// an admin or the owner of an active league; a season of the league and 2 to
// 64 different teams of it, seed 1 first. In one commit: the bracket and a
// game for every first-round match with two teams (home the top seed); byes
// have none, and later rounds get theirs as results come in.
platform::async::Task<QVariantMap> createOrgBracket(BackendServices& services, CallableRequest request);

}  // namespace qv::backend::leagues
