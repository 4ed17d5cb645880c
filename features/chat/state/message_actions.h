#pragma once

#include <QString>

#include "features/chat/models/message.h"
#include "features/chat/models/message_thread.h"
#include "platform/state/notifier.h"

namespace qv::chat {

// What the user does to one thread's messages; one controller a thread.
// Every write sets loading and ends in data or the error (the thread view
// reports it); nothing is changed locally, the views follow the database.
class MessageActions : public platform::state::ActionController {
 public:
  explicit MessageActions(MessageThread thread) : m_thread(std::move(thread)) {}

  // Marks the thread read for the signed-in user: a team's chat area
  // cleared (markAreaRead), or the user's own seen and read marks of a
  // conversation. A failure is only logged ("Could not mark <thread> read");
  // the state stays as it is.
  platform::async::Task<> markRead();

  // True unless the write failed.
  platform::async::Task<bool> send(Message message);
  // The new text, stamped with the device's time.
  platform::async::Task<bool> editMessage(QString messageId, QString text);
  platform::async::Task<bool> deleteMessage(QString messageId);
  platform::async::Task<bool> setPinned(QString messageId, bool pinned);
  // Removes the user's uid from the emoji's list when the message as shown
  // holds it there, else adds it; the key stays when its list empties.
  // Nothing without a signed-in user or a message id.
  platform::async::Task<> toggleReaction(Message message, QString emoji);
  // Stores a report of the message for review (the reportMessage callable).
  platform::async::Task<bool> reportMessage(QString messageId);

 private:
  MessageThread m_thread;
};

// Printed "messageActionsProvider(" + the thread's printed form + ")".
extern const platform::state::NotifierProvider<MessageActions>::Family<MessageThread> messageActionsProvider;

}  // namespace qv::chat
