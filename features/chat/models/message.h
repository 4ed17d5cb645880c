#pragma once

#include <QList>
#include <QString>
#include <map>
#include <optional>

#include "core/records/record.h"
#include "core/time/date_time.h"
#include "features/schedule/models/lineup_card.h"

namespace qv::chat {

QV_ENUM(AttachmentType, image, video, file);
QV_ENUM(AttachmentStatus, uploading, processing, ready, failed);

// One entry of a message's attachments. The sender writes the id, the type,
// the status (uploading) and a file's name; the backend fills the rest.
struct MessageAttachment {
  QString id;
  AttachmentType type = AttachmentType::image;
  std::optional<QString> url;
  std::optional<QString> thumbnailUrl;
  AttachmentStatus status = AttachmentStatus::uploading;
  std::optional<qint64> width;
  std::optional<qint64> height;
  std::optional<double> durationSeconds;
  std::optional<qint64> sizeBytes;
  std::optional<QString> fileName;
  std::optional<QString> contentType;

  QV_RECORD(MessageAttachment, QV_F(id), QV_F(type), QV_F(url), QV_F(thumbnailUrl),
            QV_F(status).whenAbsent(AttachmentStatus::uploading), QV_F(width), QV_F(height), QV_F(durationSeconds),
            QV_F(sizeBytes), QV_F(fileName), QV_F(contentType))
};

// What a stored message shows of a link; the app never composes one.
struct LinkPreview {
  QString url;
  std::optional<QString> title;
  std::optional<QString> description;
  std::optional<QString> imageUrl;
  std::optional<QString> siteName;

  QV_RECORD(LinkPreview, QV_F(url), QV_F(title), QV_F(description), QV_F(imageUrl), QV_F(siteName))
};

// The lineup a team-chat message carries is the schedule's own record.
using schedule::LineupCard;
using schedule::LineupCardRow;

// teams/{teamId}/messages/{messageId} or
// conversations/{conversationId}/messages/{messageId}. `createdAt` is the
// sending device's clock. Written whole once; absent optionals are stored
// as nulls.
struct Message {
  std::optional<QString> id;
  QString senderUid;
  QString senderName;
  QString text;  // "" for a message of attachments only
  core::DateTime createdAt;
  std::optional<core::DateTime> editedAt;
  std::map<QString, QList<QString>> reactions;  // emoji to the uids that reacted
  std::optional<QString> replyToMessageId;
  std::optional<QString> replyToSenderName;
  std::optional<QString> replyToText;
  bool pinned = false;
  QList<MessageAttachment> attachments;
  QList<QString> mentionedUids;
  std::optional<LinkPreview> linkPreview;
  std::optional<LineupCard> lineupCard;

  QV_RECORD(Message, QV_KEY(id), QV_F(senderUid), QV_F(senderName), QV_F(text), QV_F(createdAt), QV_F(editedAt),
            QV_F(reactions), QV_F(replyToMessageId), QV_F(replyToSenderName), QV_F(replyToText),
            QV_F(pinned).orDefault(), QV_F(attachments), QV_F(mentionedUids), QV_F(linkPreview), QV_F(lineupCard))
};

// <thread document>/typing/{uid}: someone writing in the thread. Its uid is
// stored data (the document id equals it), read and written with it.
struct TypingStatus {
  QString uid;
  std::optional<QString> displayName;
  std::optional<QString> photoUrl;
  core::DateTime updatedAt;

  QV_RECORD(TypingStatus, QV_F(uid), QV_F(displayName), QV_F(photoUrl), QV_F(updatedAt))
};

}  // namespace qv::chat
