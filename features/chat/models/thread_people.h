#pragma once

#include <QString>
#include <optional>

#include "core/time/date_time.h"

namespace qv::chat {

// Someone the composer may offer after "@": never suggested nor matched
// without a name.
struct MentionCandidate {
  QString uid;
  std::optional<QString> displayName;

  bool operator==(const MentionCandidate&) const = default;
};

// Someone else who reads the thread, with when they last marked it read.
struct ChatReader {
  QString uid;
  std::optional<QString> name;
  std::optional<QString> photoUrl;
  std::optional<core::DateTime> readAt;

  bool operator==(const ChatReader&) const = default;
};

}  // namespace qv::chat
