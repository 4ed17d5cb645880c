/*
 * Overrides the schedule's lineup sharing provider with the chat's own, so a shared lineup reaches
 * the chat.
 */
#include "features/chat/views/chat_client.h"

#include "features/chat/state/team_chat_lineup_sharing.h"
#include "features/schedule/state/lineup_providers.h"

namespace qv::chat {

void installChatClient(core::ClientInstall& install) {
  install.addOverride(schedule::lineupSharingProvider.overrideWith(teamChatLineupSharingOf));
}

}  // namespace qv::chat
