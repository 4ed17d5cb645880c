/*
 * Declares the providers through which the chat's state code reaches its stored messages,
 * conversations, media and reports.
 */
#pragma once

#include "features/chat/data/chat_media_repository.h"
#include "features/chat/data/conversation_repository.h"
#include "features/chat/data/message_reports.h"
#include "features/chat/data/message_repository.h"
#include "platform/state/providers.h"

namespace qv::chat {

extern const platform::state::Provider<MessageRepository> messageRepositoryProvider;
// Over the database and the callables client of region "us-central1".
extern const platform::state::Provider<ConversationRepository> conversationRepositoryProvider;
// This one and the reports below work through the callables client alone, without the database.
extern const platform::state::Provider<ChatMediaRepository> chatMediaRepositoryProvider;
extern const platform::state::Provider<MessageReports> messageReportsProvider;

}  // namespace qv::chat
