#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "features/chat/models/message.h"
#include "features/chat/models/message_thread.h"
#include "platform/state/providers.h"

namespace qv::chat {

// A team chat's 5 newest pinned messages (the team's schedule reads them).
extern const platform::state::StreamProvider<std::vector<Message>>::Family<QString> pinnedMessagesProvider;
extern const platform::state::StreamProvider<std::vector<Message>>::Family<MessageThread> threadPinnedMessagesProvider;
// Every typing document of the thread, unfiltered.
extern const platform::state::StreamProvider<std::vector<TypingStatus>>::Family<MessageThread>
    threadTypingUsersProvider;
// One read of the messages around a message; none when it is gone.
extern const platform::state::FutureProvider<std::optional<std::vector<Message>>>::Family<MessageThread, QString>
    messagesAroundProvider;

}  // namespace qv::chat
