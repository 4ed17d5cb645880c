#pragma once

#include "features/chat/data/conversation_repository.h"
#include "features/chat/data/message_repository.h"
#include "platform/state/providers.h"

namespace qv::chat {

extern const platform::state::Provider<MessageRepository> messageRepositoryProvider;
// Over the database and the callables client of region "us-central1".
extern const platform::state::Provider<ConversationRepository> conversationRepositoryProvider;

}  // namespace qv::chat
