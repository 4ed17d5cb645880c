#pragma once

#include <QString>

#include "features/chat/models/message_thread.h"
#include "platform/async/task.h"
#include "platform/state/flow_anchor.h"

namespace qv::chat {

// The composer's attach step: asks where the attachment comes from over the
// anchor's screen, then picks and sends it through the thread's attachment
// controller, whose state tells the thread view how it went. A dismissed
// sheet, or a screen gone meanwhile, sends nothing.
platform::async::Task<> pickAndSendAttachment(platform::state::FlowAnchor anchor, MessageThread thread,
                                              QString senderName);

}  // namespace qv::chat
