#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "core/time/date_time.h"
#include "features/chat/models/message.h"
#include "features/chat/models/thread_people.h"

namespace qv::chat {

// Where a message sits among its neighbours (the older one is the message
// before it in time): a new local day puts the day's label above it, and a
// new day or another sender starts a group (sender line and avatar).
struct MessageRowPlan {
  bool newDay = true;
  bool startsGroup = true;

  bool operator==(const MessageRowPlan&) const = default;
};
MessageRowPlan messageRowPlan(const Message& message, const Message* older);

// "TODAY", "YESTERDAY", else "EEE, MMM d" in capitals (a future day too).
QString messageDayLabel(const core::DateTime& time, const core::DateTime& now);

// The readers who read at or after the message was sent, in reader order.
std::vector<ChatReader> seenReaders(const std::vector<ChatReader>& readers, const core::DateTime& createdAt);
// The seen-by sheet: the seen readers, latest read first, then those who
// never read the thread; readers who read before the message are in neither.
std::vector<ChatReader> seenBySheetEntries(const std::vector<ChatReader>& seen, const std::vector<ChatReader>& readers);
// "Seen " + "h:mm a" today, else "Seen " + "EEE, MMM d".
QString seenLabel(const core::DateTime& readAt, const core::DateTime& now);

// "Bob is typing", "Bob and Cy are typing", "Bob, Cy, and 3 others are typing".
QString typingText(const std::vector<TypingStatus>& statuses);

// The widths of the two stacks of avatars: 4 shown 11 apart (16 each) and a
// "+n" chip past 4 readers; 3 typists shown 12 apart (18 each) and a chip.
inline constexpr int kSeenShown = 4;
int seenAvatarsWidth(int seenCount);
int typingAvatarsWidth(int avatars, int overflow);

}  // namespace qv::chat
