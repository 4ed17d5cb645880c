#pragma once

#include <QString>
#include <QtGlobal>
#include <stdexcept>

#include "core/records/record_errors.h"

namespace qv::chat {

// The lengths the chat's fields keep; the access rules hold every client's
// writes to them too.
inline constexpr qsizetype kMaxMessageTextLength = 2000;  // the composer and the edit sheet
inline constexpr qsizetype kMaxReactionLength = 32;       // the emoji sheet's field
inline constexpr qsizetype kMaxGroupNameLength = 50;      // naming and renaming a group
inline constexpr qsizetype kMaxFileNameLength = 255;      // an attachment's file name, as shown
// What one message may carry, and how many people one conversation holds.
inline constexpr qsizetype kMaxAttachments = 10;
inline constexpr qsizetype kMaxMentions = 50;
inline constexpr qsizetype kMaxLineupRows = 40;
inline constexpr qsizetype kMaxConversationParticipants = 50;

// A message's text is counted as a person sees it, the same on every side:
// in user-perceived characters, so a flag or a skin-toned emoji is one.
// Its stored size is bounded too: 16 UTF-16 units a character on average
// hold 2,000 of the longest emoji sequences, and no character made of
// endless combining marks grows a message without end.
inline constexpr qsizetype kMaxMessageTextUnits = 16 * kMaxMessageTextLength;
qsizetype messageTextLength(const QString& text);
bool messageTextFits(const QString& text);
// The sentence of a message refused for its length.
QString messageTooLongText();

// A chat failure that carries the sentence the user reads.
class ChatError : public core::UserError {
 public:
  ChatError(const QString& code, const QString& text) : UserError(code, text), m_text(text) {}
  const QString& text() const { return m_text; }

 private:
  QString m_text;
};

// Why the chat refuses what the user asked: shown as it is, nothing written.
class ChatRefusal : public ChatError {
 public:
  explicit ChatRefusal(const QString& text) : ChatError(QStringLiteral("invalid-argument"), text) {}
};

}  // namespace qv::chat
