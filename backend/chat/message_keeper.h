#pragma once

#include <QHash>
#include <QString>
#include <chrono>

#include <memory>
#include <vector>

#include "backend/core/follow_again.h"
#include "platform/async/subscription.h"
#include "platform/docdb/snapshot.h"
#include "platform/docdb/timestamp.h"

namespace qv::backend {
struct BackendServices;
}

namespace qv::backend::chat {

// Keeps the chat in step with new messages, past the rules: it follows what
// each commit changes among messages (one change feed for every thread)
// and, for each recent message it has not met, raises the "chat" unread flag
// of the team's other members or updates the conversation's summary
// (lastMessage, lastMessageSenderUid, dateOfLastMessage and everyone but the
// sender unseen), and pushes it to the people it concerns who have not
// blocked its sender. What was there when it started counts as announced.
//
// Recent: created (by the sender's clock) at most a day ago. It remembers
// the recent messages it met, forgetting older ones every hour, so what it
// holds is a day's traffic and what it does a commit follows what the
// commit changed. A message whose sender's clock is more than a day behind
// raises nothing. When its feed or its catch-up read fails it follows again
// after a pause, and announces the recent messages it missed meanwhile.
// Stops following when destroyed.
class MessageKeeper {
 public:
  explicit MessageKeeper(BackendServices& services);
  ~MessageKeeper();
  MessageKeeper(const MessageKeeper&) = delete;
  MessageKeeper& operator=(const MessageKeeper&) = delete;

  // The messages it remembers (tests).
  qsizetype remembered() const { return m_known.size(); }

 private:
  static constexpr std::chrono::hours kRecent{24};
  static constexpr std::chrono::hours kForgetEvery{1};

  // Sets the feed up and reads the recent messages once.
  void follow();
  void caughtUp(const platform::docdb::QuerySnapshot& recent, quint64 generation);
  void messagesChanged(const std::vector<platform::docdb::DocumentSnapshot>& docs);
  // Announces it unless it is met already or not recent.
  void meet(const platform::docdb::DocumentSnapshot& doc, bool loud);
  void forgetOld();
  platform::docdb::Timestamp recentBound() const;

  BackendServices& m_services;
  std::shared_ptr<bool> m_alive;
  FollowAgain m_again;
  QHash<QString, platform::docdb::Timestamp> m_known;  // met message paths, by createdAt
  // Changes delivered before the catch-up read answered.
  std::vector<platform::docdb::DocumentSnapshot> m_early;
  bool m_caughtUp = false;
  bool m_startedOnce = false;
  quint64 m_generation = 0;
  std::chrono::system_clock::time_point m_forgotAt;
  platform::async::Subscription m_messages;
};

}  // namespace qv::backend::chat
