#pragma once

#include <QtGlobal>

namespace qv::chat {

// The lengths the chat's fields keep; the access rules hold every client's
// writes to them too.
inline constexpr qsizetype kMaxMessageTextLength = 2000;  // the composer and the edit sheet
inline constexpr qsizetype kMaxReactionLength = 32;       // the emoji sheet's field
inline constexpr qsizetype kMaxGroupNameLength = 50;      // naming and renaming a group
// What one message may carry, and how many people one conversation holds.
inline constexpr qsizetype kMaxAttachments = 10;
inline constexpr qsizetype kMaxMentions = 50;
inline constexpr qsizetype kMaxLineupRows = 40;
inline constexpr qsizetype kMaxConversationParticipants = 50;

}  // namespace qv::chat
