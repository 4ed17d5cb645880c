#pragma once

#include <memory>

#include "features/chat/data/message_repository.h"
#include "features/schedule/state/lineup_sharing.h"
#include "platform/state/ref.h"

namespace qv::chat {

// A shared lineup posted into the team's own thread through `addMessage`,
// as its sender wrote it: not pinned, without reactions, attachments or
// mentions.
class TeamChatLineupSharing final : public schedule::LineupSharing {
 public:
  explicit TeamChatLineupSharing(MessageRepository messages) : m_messages(messages) {}
  platform::async::Task<> postToTeamChat(QString teamId, schedule::LineupMessage message) override;

 private:
  MessageRepository m_messages;
};

// The body of `schedule::lineupSharingProvider` once the chat is installed.
std::shared_ptr<schedule::LineupSharing> teamChatLineupSharingOf(platform::state::Ref& ref);

}  // namespace qv::chat
