#pragma once

#include <QVariantMap>

#include "backend/core/callable_request.h"
#include "platform/async/task.h"

namespace qv::backend {
struct BackendServices;
}

namespace qv::backend::dues {

// createPaymentRequest {teamId, seasonId, title, amountCents, dueDate?,
// installments?, category, remindBeforeDue} → {requestId}. A manager raises
// the request on one of the team's seasons; every player of that season's
// roster (else every member) gets an unpaid payment record for the amount,
// an unread dues mark and a push.
platform::async::Task<QVariantMap> createPaymentRequest(BackendServices& services, CallableRequest request);

}  // namespace qv::backend::dues
