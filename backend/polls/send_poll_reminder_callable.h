#pragma once

#include <QVariantMap>

#include "backend/core/callable_request.h"
#include "platform/async/task.h"

namespace qv::backend {
struct BackendServices;
}

namespace qv::backend::polls {

// sendPollReminder {teamId, pollId} -> {remindedCount}: a manager of the
// team pushes "poll_reminder" to the playing members who have not voted on
// the open poll (none on a closed one).
platform::async::Task<QVariantMap> sendPollReminder(BackendServices& services, CallableRequest request);

}  // namespace qv::backend::polls
