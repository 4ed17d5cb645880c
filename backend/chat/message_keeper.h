#pragma once

#include <QHash>
#include <QString>
#include <chrono>

#include "platform/async/subscription.h"
#include "platform/docdb/snapshot.h"
#include "platform/docdb/timestamp.h"

namespace qv::backend {
struct BackendServices;
}

namespace qv::backend::chat {

// Keeps the chat in step with new messages, past the rules: it follows the
// recent messages of every thread (one collection-group listener) and, for
// each message it has not met, raises the "chat" unread flag of the team's
// other members or updates the conversation's summary (lastMessage,
// lastMessageSenderUid, dateOfLastMessage and everyone but the sender
// unseen), and pushes it to the people it concerns who have not blocked its
// sender. What was there when it started counts as announced.
//
// Recent: created (by the sender's clock) at most a day before the
// listener was set up, which happens again every hour, so what it holds
// and compares on each commit is a day's traffic, not the whole history. A
// message whose sender's clock is more than a day behind raises nothing.
// Stops following when destroyed.
class MessageKeeper {
 public:
  explicit MessageKeeper(BackendServices& services);
  MessageKeeper(const MessageKeeper&) = delete;
  MessageKeeper& operator=(const MessageKeeper&) = delete;

 private:
  static constexpr std::chrono::hours kRecent{24};
  static constexpr std::chrono::hours kRearmEvery{1};

  // Follows the messages created since a day ago; the listener it replaces
  // stops once the new one has delivered.
  void follow();
  // `current`: delivered by the newest listener.
  void messagesChanged(const platform::docdb::QuerySnapshot& messages, bool current);

  BackendServices& m_services;
  QHash<QString, platform::docdb::Timestamp> m_known;  // met message paths, by createdAt
  bool m_arrived = false;
  quint64 m_generation = 0;
  std::chrono::system_clock::time_point m_armedAt;
  platform::docdb::Timestamp m_bound;
  platform::async::Subscription m_messages;
  platform::async::Subscription m_replaced;
};

}  // namespace qv::backend::chat
