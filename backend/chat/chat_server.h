#pragma once

namespace qv::backend {
struct ServerInstall;
}

namespace qv::backend::chat {

// The chat's server side: createConversation, the access rules of the
// threads, the text index of message search and the keeper of summaries,
// unread flags and pushes.
void installChatServer(ServerInstall& install);

}  // namespace qv::backend::chat
