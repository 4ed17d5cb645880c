#pragma once

#include <QVariantMap>

#include "backend/core/callable_request.h"
#include "platform/async/task.h"

namespace qv::backend {
struct BackendServices;
}

// The throw-away demo league.
namespace qv::backend::leagues {

// createDemoLeague {sport} -> {orgId}: any signed-in user gets a league of
// that sport (a known sport's stored name) filled as addDemoLeagueContent
// fills one, marked `demo` and expiring kDemoLifetime from now, with the
// caller as its owner (admin record, the league on their orgIds) and the
// activity entry, all in one commit.
platform::async::Task<QVariantMap> createDemoLeague(BackendServices& services, CallableRequest request);
// exitDemoLeague {orgId} -> {}: an admin or the owner of a demo league ends
// it for good (removeDemoLeague). A league that is not a demo is refused
// ("failed-precondition"): real leagues are deleted only by their owner's
// own action.
platform::async::Task<QVariantMap> exitDemoLeague(BackendServices& services, CallableRequest request);

}  // namespace qv::backend::leagues
