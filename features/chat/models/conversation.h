#pragma once

#include <QList>
#include <QString>
#include <map>
#include <optional>

#include "core/records/record.h"
#include "core/time/date_time.h"

namespace qv::chat {

struct ConversationParticipant {
  QString uid;
  std::optional<QString> displayName;
  std::optional<QString> photoUrl;

  QV_RECORD(ConversationParticipant, QV_F(uid), QV_F(displayName), QV_F(photoUrl))
};

// conversations/{conversationId}: a direct or group conversation. The
// backend writes it and keeps its summary; the app writes only the read
// marks (participantsSeen, lastReadAt, keyed by uid) and a group's name.
struct Conversation {
  std::optional<QString> id;
  QList<QString> participantUids;
  QList<ConversationParticipant> participants;
  bool isGroup = false;
  std::optional<QString> groupName;
  std::optional<QString> lastMessage;
  std::optional<QString> lastMessageSenderUid;
  std::optional<core::DateTime> dateOfLastMessage;
  std::map<QString, bool> participantsSeen;
  std::map<QString, core::DateTime> lastReadAt;
  QString createdBy;
  core::DateTime createdAt;

  QV_RECORD(Conversation, QV_KEY(id), QV_F(participantUids), QV_F(participants), QV_F(isGroup).orDefault(),
            QV_F(groupName), QV_F(lastMessage), QV_F(lastMessageSenderUid), QV_F(dateOfLastMessage),
            QV_F(participantsSeen), QV_F(lastReadAt), QV_F(createdBy), QV_F(createdAt))
};

}  // namespace qv::chat
