#pragma once

#include <QVariantMap>

#include "backend/core/callable_request.h"
#include "platform/async/task.h"

namespace qv::backend {
struct BackendServices;
}

namespace qv::backend::chat {

// createConversation {otherUids, groupName?} -> {conversationId}: the caller
// and the others, each of whom shares a team with the caller and neither
// blocked the other nor was blocked. One other person makes a direct
// conversation, and the one the two already have is answered again; more
// make a group (its name, when given, at most 50 characters). The
// participants' names and photos are copied from their user documents.
platform::async::Task<QVariantMap> createConversation(BackendServices& services, CallableRequest request);

}  // namespace qv::backend::chat
