#pragma once

#include "features/chat/models/message_thread.h"
#include "platform/state/notifier.h"

namespace qv::chat {

// What the user does to one thread's messages; one controller a thread.
class MessageActions : public platform::state::ActionController {
 public:
  explicit MessageActions(MessageThread thread) : m_thread(std::move(thread)) {}

  // Marks the thread read for the signed-in user: a team's chat area
  // cleared (markAreaRead), or the user's own seen and read marks of a
  // conversation. A failure is only logged ("Could not mark <thread> read");
  // the state stays as it is.
  platform::async::Task<> markRead();

 private:
  MessageThread m_thread;
};

// Printed "messageActionsProvider(" + the thread's printed form + ")".
extern const platform::state::NotifierProvider<MessageActions>::Family<MessageThread> messageActionsProvider;

}  // namespace qv::chat
