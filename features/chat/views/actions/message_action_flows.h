#pragma once

#include <QString>
#include <memory>

#include "features/chat/models/message.h"
#include "features/chat/models/message_thread.h"
#include "platform/async/task.h"
#include "platform/state/flow_anchor.h"

namespace qv::chat {

// What the entries of a message's menu await. Each holds the screen's page
// through the anchor, so a render meanwhile drops nothing, and runs its
// write through the thread's MessageActions, whose error the thread view
// reports.
class MessageActionFlows {
 public:
  // "Edit message": a non-empty answer is saved, the unchanged text too.
  static platform::async::Task<> edit(platform::state::FlowAnchor anchor, MessageThread thread, Message message);
  // One's own message goes at once; a manager is asked first.
  static platform::async::Task<> remove(platform::state::FlowAnchor anchor, MessageThread thread, Message message,
                                        bool mine);
  static platform::async::Task<> report(platform::state::FlowAnchor anchor, MessageThread thread, Message message);
  static platform::async::Task<> moreEmoji(platform::state::FlowAnchor anchor, MessageThread thread, Message message);
};

// "Rename group": a trimmed answer that is not empty and differs from the
// current name goes to the conversation actions' rename.
platform::async::Task<> promptRenameGroup(platform::state::FlowAnchor anchor, QString conversationId,
                                          QString currentName);

// Opens an http or https address in the browser; anything else opens nothing.
void openMessageLink(QWidget* context, const QString& address);

}  // namespace qv::chat
