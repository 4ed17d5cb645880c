/*
 * Offers a thread's pinned messages, typing statuses and the surroundings of one message, each by
 * passing its key to the watched message repository, so a replaced repository starts them anew.
 */
#include "features/chat/state/message_providers.h"

#include "features/chat/state/chat_repository_providers.h"

namespace qv::chat {

namespace state = platform::state;

// Keyed by a bare team id, which is turned into the team's thread; the repository call is the same
// as for the provider below.
const state::StreamProvider<std::vector<Message>>::Family<QString> pinnedMessagesProvider(
    "pinnedMessagesProvider", [](state::Ref& ref, const QString& teamId) {
      return ref.watch(messageRepositoryProvider).pinnedMessages(MessageThread::ofTeam(teamId));
    });
const state::StreamProvider<std::vector<Message>>::Family<MessageThread> threadPinnedMessagesProvider(
    "threadPinnedMessagesProvider", [](state::Ref& ref, const MessageThread& thread) {
      return ref.watch(messageRepositoryProvider).pinnedMessages(thread);
    });
const state::StreamProvider<std::vector<TypingStatus>>::Family<MessageThread> threadTypingUsersProvider(
    "threadTypingUsersProvider", [](state::Ref& ref, const MessageThread& thread) {
      return ref.watch(messageRepositoryProvider).typingStatuses(thread);
    });
// Keyed by thread and message id together, so each message looked up has a result of its own.
const state::FutureProvider<std::optional<std::vector<Message>>>::Family<MessageThread, QString> messagesAroundProvider(
    "messagesAroundProvider", [](state::Ref& ref, const MessageThread& thread, const QString& messageId) {
      return ref.watch(messageRepositoryProvider).messagesAround(thread, messageId);
    });

}  // namespace qv::chat
