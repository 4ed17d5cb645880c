#pragma once

#include <QVariantMap>

#include "platform/async/task.h"

namespace qv::backend {
struct BackendServices;
struct CallableRequest;
namespace teams {
class InviteThrottle;
}
}  // namespace qv::backend

namespace qv::backend::leagues {

// getPublicOrgView {shareId} -> {org: {name, colorHex, logoUrl?}, games:
// [{startTime (ms), homeTeamName, awayTeamName, location?, homeScore?,
// awayScore?}]}. Open to anyone, signed in or not: the league whose
// publicShareId it is (and that is not archived), with the games of its
// current season (else its newest), earliest first, scores only on decided
// games. Nothing of its people. A share id that names no shared league
// answers "not-found" and counts against the caller in `throttle`.
platform::async::Task<QVariantMap> getPublicOrgView(BackendServices& services, teams::InviteThrottle& throttle,
                                                    CallableRequest request);

}  // namespace qv::backend::leagues
