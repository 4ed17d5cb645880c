#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

#include "core/time/date_time.h"
#include "features/chat/models/message_thread.h"
#include "platform/async/task.h"

namespace qv::platform::async {
class Clock;
}
namespace qv::platform::docdb {
class Database;
}

namespace qv::backend::chat {

// What the chat's server side reads of a user's document: the name and
// photo a conversation copies, the teams and the people the user blocked.
// An absent or unreadable document reads as an empty profile.
struct ChatProfile {
  std::optional<QString> displayName;
  std::optional<QString> photoUrl;
  QStringList teamIds;
  QStringList blockedUids;
};
platform::async::Task<ChatProfile> readChatProfile(platform::docdb::Database& trusted, QString uid);

core::DateTime nowOf(const platform::async::Clock& clock);

// The thread a request names by teamId or by conversationId (exactly one);
// "invalid-argument" otherwise.
qv::chat::MessageThread requestThread(const QVariantMap& data);
// Whether the uid is a member of the team or a participant of the
// conversation.
platform::async::Task<bool> belongsToThread(platform::docdb::Database& trusted, qv::chat::MessageThread thread,
                                            QString uid);

}  // namespace qv::backend::chat
