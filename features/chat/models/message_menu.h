#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "features/chat/models/message.h"

namespace qv::chat {

// The quick reactions of a message's menu, in order.
std::vector<QString> quickReactions();

enum class MessageMenuAction { reply, copy, pin, unpin, edit, remove, report };

// What a message's menu offers the user: the reactions (disabled while
// signed out) and the action rows. Pins for the thread's pinners, edit for
// the sender, delete for the sender or a manager, report for anyone else's.
struct MessageMenuPlan {
  bool reactionsEnabled = false;
  std::vector<MessageMenuAction> actions;

  bool operator==(const MessageMenuPlan&) const = default;
};
MessageMenuPlan messageMenuPlan(const Message& message, const std::optional<QString>& uid, bool canPin,
                                bool canDeleteOthers);

// The first user-perceived character the emoji sheet takes; none while the
// field is empty or starts blank.
std::optional<QString> firstReaction(const QString& typed);

}  // namespace qv::chat
