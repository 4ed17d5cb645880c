#pragma once

#include <QVariantMap>

#include "backend/core/callable_request.h"
#include "platform/async/task.h"

namespace qv::backend {
struct BackendServices;
}

namespace qv::backend::teams {

// reportMember {teamId, uid} -> {}: a member of the team sends another
// member's profile for review. The report (reporter, team, person, the
// server's time) goes to reports/, which no client reads or writes.
platform::async::Task<QVariantMap> reportMember(BackendServices& services, CallableRequest request);

}  // namespace qv::backend::teams
