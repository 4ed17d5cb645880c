#pragma once

#include <QString>

#include "core/time/date_time.h"
#include "features/schedule/models/lineup_card.h"
#include "platform/async/task.h"

namespace qv::schedule {

// The team-chat message a shared lineup posts: sent by `senderUid` with the
// card's share text, not pinned, with no reactions, attachments or mentions.
struct LineupMessage {
  QString senderUid;
  QString senderName;
  QString text;
  core::DateTime createdAt;
  LineupCard lineupCard;

  bool operator==(const LineupMessage&) const = default;
};

// Where a shared lineup goes: the team's chat thread. The chat feature
// provides it; without one the lineup screen offers no sharing.
class LineupSharing {
 public:
  virtual ~LineupSharing() = default;
  // Completes once the message is stored in the thread of the team.
  virtual platform::async::Task<> postToTeamChat(QString teamId, LineupMessage message) = 0;
};

}  // namespace qv::schedule
