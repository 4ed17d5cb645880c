#pragma once

#include <QVariantMap>

#include "backend/core/callable_request.h"
#include "platform/async/task.h"

namespace qv::backend {
struct BackendServices;
}

namespace qv::backend::teams {

// sendRsvpReminder {teamId, seasonId, eventId} -> {remindedCount}: by a
// manager. Every playing member (all but the season's manager-only roster
// entries) who has not answered the event gets a push; the count is how many
// members were reminded.
platform::async::Task<QVariantMap> sendRsvpReminder(BackendServices& services, CallableRequest request);

}  // namespace qv::backend::teams
