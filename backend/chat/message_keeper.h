#pragma once

#include <QSet>
#include <QString>

#include "platform/async/subscription.h"
#include "platform/docdb/snapshot.h"

namespace qv::backend {
struct BackendServices;
}

namespace qv::backend::chat {

// Keeps the chat in step with new messages, past the rules: it follows
// every thread's messages (one collection-group listener) and, for each
// message that was not there before, raises the "chat" unread flag of the
// team's other members or updates the conversation's summary
// (lastMessage, lastMessageSenderUid, dateOfLastMessage and everyone but
// the sender unseen), and pushes it to the people it concerns who have
// not blocked its sender. What was there when it started counts as
// announced. Stops following when destroyed.
class MessageKeeper {
 public:
  explicit MessageKeeper(BackendServices& services);
  MessageKeeper(const MessageKeeper&) = delete;
  MessageKeeper& operator=(const MessageKeeper&) = delete;

 private:
  void messagesChanged(const platform::docdb::QuerySnapshot& messages);

  BackendServices& m_services;
  QSet<QString> m_known;  // message paths as last delivered
  bool m_arrived = false;
  platform::async::Subscription m_messages;
};

}  // namespace qv::backend::chat
