#pragma once

namespace qv::chat {

// The collection ids of the chat, spelled once for the client and the
// server: teams/{teamId} and conversations/{conversationId}, each with
// messages/{messageId} and typing/{uid}.
inline constexpr const char* kTeamsCollection = "teams";
inline constexpr const char* kConversationsCollection = "conversations";
inline constexpr const char* kMessagesCollection = "messages";
inline constexpr const char* kTypingCollection = "typing";

}  // namespace qv::chat
