/*
 * Copies a lineup message into a chat message and adds it to the team's thread, waiting until the
 * repository has taken it.
 */
#include "features/chat/state/team_chat_lineup_sharing.h"

#include "features/chat/models/message.h"
#include "features/chat/models/message_thread.h"
#include "features/chat/state/chat_repository_providers.h"

namespace qv::chat {

platform::async::Task<> TeamChatLineupSharing::postToTeamChat(QString teamId, schedule::LineupMessage message) {
  // Fields not named here keep the defaults of Message. The creation time is the one the lineup
  // message brings, not the time of posting.
  Message posted{.senderUid = message.senderUid,
                 .senderName = message.senderName,
                 .text = message.text,
                 .createdAt = message.createdAt,
                 .lineupCard = message.lineupCard};
  const MessageThread thread = MessageThread::ofTeam(teamId);
  platform::async::Task<QString> adding = m_messages.addMessage(thread, std::move(posted));
  co_await std::move(adding);
}

std::shared_ptr<schedule::LineupSharing> teamChatLineupSharingOf(platform::state::Ref& ref) {
  // Watched, so a replaced repository leads to a new sharing object.
  return std::make_shared<TeamChatLineupSharing>(ref.watch(messageRepositoryProvider));
}

}  // namespace qv::chat
