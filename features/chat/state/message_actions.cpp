#include "features/chat/state/message_actions.h"

#include "core/log/app_logger.h"
#include "core/services/logger_provider.h"
#include "features/accounts/state/auth_state_providers.h"
#include "features/chat/state/chat_repository_providers.h"
#include "features/teams/models/team_paths.h"
#include "features/teams/state/team_repository_providers.h"

namespace qv::chat {

namespace async = platform::async;

async::Task<> MessageActions::markRead() {
  const std::optional<QString> uid = ref().read(accounts::currentUidProvider);
  if (!uid) co_return;
  core::AppLogger& logger = core::readInAppLogger(ref());
  const MessageThread thread = m_thread;
  const auto keep = keepSelf();
  try {
    if (const std::optional<QString> teamId = thread.teamId()) {
      const teams::TeamRepository teams = ref().read(teams::teamRepositoryProvider);
      async::Task<> marking = teams.markAreaRead(*teamId, *uid, QString::fromLatin1(teams::kChatArea));
      co_await marking;
    } else {
      const ConversationRepository conversations = ref().read(conversationRepositoryProvider);
      async::Task<> marking = conversations.markRead(thread.id, *uid);
      co_await marking;
    }
  } catch (...) {
    logger.logWarning(QStringLiteral("Could not mark ") + thread.toString() + QStringLiteral(" read"),
                      std::current_exception());
  }
}

const platform::state::NotifierProvider<MessageActions>::Family<MessageThread> messageActionsProvider(
    "messageActionsProvider");

}  // namespace qv::chat
