#pragma once

#include <QVariantMap>

#include "backend/core/callable_request.h"
#include "platform/async/task.h"

namespace qv::backend {
struct BackendServices;
}

namespace qv::backend::dues {

// sendPaymentReminder {teamId, seasonId, requestId} → {remindedCount}: a
// push to every member who still owes on the open request.
platform::async::Task<QVariantMap> sendPaymentReminder(BackendServices& services, CallableRequest request);
// sendBalanceReminders {teamId, seasonId, uid?} → {remindedCount}: each
// member owing on the season's open requests (or only `uid`) gets a push
// with their own balance and what is overdue; paid-up members hear nothing.
platform::async::Task<QVariantMap> sendBalanceReminders(BackendServices& services, CallableRequest request);

}  // namespace qv::backend::dues
