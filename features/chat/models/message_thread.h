#pragma once

#include <QString>
#include <optional>

#include "core/records/enum_names.h"

namespace qv::chat {

QV_ENUM(MessageThreadKind, team, conversation);

// The key of one stream of messages: a team's chat (the id is the team's)
// or a direct or group conversation (the conversation's id). Never stored.
struct MessageThread {
  MessageThreadKind kind = MessageThreadKind::team;
  QString id;

  static MessageThread ofTeam(const QString& teamId) { return {MessageThreadKind::team, teamId}; }
  static MessageThread ofConversation(const QString& conversationId) {
    return {MessageThreadKind::conversation, conversationId};
  }

  std::optional<QString> teamId() const;
  std::optional<QString> conversationId() const;
  // "teams/{id}" or "conversations/{id}": the messages and typing
  // documents hang below it.
  QString documentPath() const;
  // "teams/{id}/messages" or "conversations/{id}/messages".
  QString messagesPath() const;
  QString typingPath() const;
  // "MessageThread(team, t1)", as log lines and provider names print it.
  QString toString() const;

  bool operator==(const MessageThread&) const = default;
};

size_t qHash(const MessageThread& thread, size_t seed = 0);

}  // namespace qv::chat
