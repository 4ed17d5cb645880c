#pragma once

#include <QVariantMap>

#include "backend/core/callable_request.h"
#include "platform/async/task.h"

namespace qv::backend {
struct BackendServices;
}

namespace qv::backend::chat {

// reportMessage {teamId | conversationId, messageId} -> {}: a member of the
// team (a participant of the conversation) sends one of its messages for
// review. The report (reporter, thread, message, its sender, the server's
// time) goes to reports/, which no client reads or writes.
platform::async::Task<QVariantMap> reportMessage(BackendServices& services, CallableRequest request);

}  // namespace qv::backend::chat
