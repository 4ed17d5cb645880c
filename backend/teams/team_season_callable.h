#pragma once

#include <QVariantMap>

#include "backend/core/callable_request.h"
#include "platform/async/task.h"

namespace qv::backend {
struct BackendServices;
}

namespace qv::backend::teams {

// startTeamSeason {teamId, name, carryFrom?} -> {seasonId}: by an admin or
// coach. A season named `name` (trimmed, 1 to 50 characters) becomes the
// team's running one, with the team's upcoming league games moved onto it
// (see addTeamSeasonStart). With carryFrom, a season of the team, its
// roster comes along (see carriedRosterEntries); without, the roster starts
// empty.
platform::async::Task<QVariantMap> startTeamSeason(BackendServices& services, CallableRequest request);

}  // namespace qv::backend::teams
