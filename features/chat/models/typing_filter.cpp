/*
 * Copies out the typing statuses of other people that are still fresh, in one pass.
 */
#include "features/chat/models/typing_filter.h"

namespace qv::chat {

std::vector<TypingStatus> activeTypists(const std::vector<TypingStatus>& statuses, const std::optional<QString>& uid,
                                        core::DateTime now) {
  std::vector<TypingStatus> shown;
  for (const TypingStatus& status : statuses) {
    // Without a uid nobody is left out as the user.
    if (uid && status.uid == *uid) continue;
    // An age of exactly the limit stays, as does a status dated after `now`.
    if (now.microsecondsSinceEpoch() - status.updatedAt.microsecondsSinceEpoch() > kTypingFreshMicros) continue;
    shown.push_back(status);
  }
  return shown;
}

}  // namespace qv::chat
