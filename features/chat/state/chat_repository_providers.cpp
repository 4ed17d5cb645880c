/*
 * Builds the chat's data access objects from the backend's clients, each when its provider is
 * read. The clients are taken with ref.watch, which ties each object to the client it was built
 * on. Each watched value is dereferenced at once, so the backend providers must yield a non-null
 * pointer before anything here is read.
 */
#include "features/chat/state/chat_repository_providers.h"

#include "core/backend/backend_providers.h"

namespace qv::chat {

const platform::state::Provider<MessageRepository> messageRepositoryProvider(
    "messageRepositoryProvider",
    [](platform::state::Ref& ref) { return MessageRepository(*ref.watch(core::firebaseFirestoreProvider)); });
const platform::state::Provider<ConversationRepository> conversationRepositoryProvider(
    "conversationRepositoryProvider", [](platform::state::Ref& ref) {
      return ConversationRepository(*ref.watch(core::firebaseFirestoreProvider),
                                    *ref.watch(core::firebaseFunctionsProvider));
    });

const platform::state::Provider<ChatMediaRepository> chatMediaRepositoryProvider(
    "chatMediaRepositoryProvider",
    [](platform::state::Ref& ref) { return ChatMediaRepository(*ref.watch(core::firebaseFunctionsProvider)); });
const platform::state::Provider<MessageReports> messageReportsProvider(
    "messageReportsProvider",
    [](platform::state::Ref& ref) { return MessageReports(*ref.watch(core::firebaseFunctionsProvider)); });

}  // namespace qv::chat
