#pragma once

#include <QVariantMap>

#include "backend/core/callable_request.h"
#include "platform/async/task.h"

namespace qv::backend {
struct BackendServices;
}

namespace qv::backend::leagues {

// startOrgSeason {orgId, name, teamIds, startDate? (ISO 8601 text),
// weekCount? (1 to 99), confirmDroppingAllTeams?} -> {seasonId}, for an admin
// of an active league. teamIds are the league teams that carry forward; with
// none of a league that has teams, confirmDroppingAllTeams must be true. In
// one commit: the new season (running, with the carried teams), the season
// it follows completed, the league's current season and teams, each team
// not carried taken out of the league with its games of the season that
// ended still to be played (and their entries on the teams' schedules), and
// the activity entry.
platform::async::Task<QVariantMap> startOrgSeason(BackendServices& services, CallableRequest request);

}  // namespace qv::backend::leagues
