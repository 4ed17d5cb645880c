#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "core/time/date_time.h"
#include "features/chat/models/message.h"

namespace qv::chat {

// A typing status is shown while it is at most this old.
inline constexpr std::int64_t kTypingFreshMicros = 8'000'000;

// The statuses to show, in their order: the user's own dropped, and those
// refreshed more than 8 seconds before now.
std::vector<TypingStatus> activeTypists(const std::vector<TypingStatus>& statuses, const std::optional<QString>& uid,
                                        core::DateTime now);

}  // namespace qv::chat
