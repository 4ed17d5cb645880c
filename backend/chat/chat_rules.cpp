#include "backend/chat/chat_rules.h"

#include <QSet>
#include <exception>
#include <optional>

#include "backend/core/request_time.h"
#include "backend/core/text_limits.h"
#include "backend/teams/changed_keys.h"
#include "backend/teams/team_rules.h"
#include "core/records/record.h"
#include "features/chat/models/chat_limits.h"
#include "features/chat/models/composer_text.h"
#include "features/chat/models/conversation.h"
#include "features/chat/models/message.h"
#include "features/teams/models/team_member.h"
#include "platform/docdb/rules.h"

namespace qv::backend::chat {

namespace {

namespace docdb = platform::docdb;
using namespace qv::chat;
using docdb::Access;
using docdb::AccessRequest;
using qv::backend::teams::changedKeys;

const QString kTeamMessage = QStringLiteral("teams/{teamId}/messages/{messageId}");
const QString kTeamTyping = QStringLiteral("teams/{teamId}/typing/{uid}");
const QString kConversation = QStringLiteral("conversations/{conversationId}");
const QString kConversationMessage = kConversation + QStringLiteral("/messages/{messageId}");
const QString kConversationTyping = kConversation + QStringLiteral("/typing/{uid}");

// A photo address of a typing status: a URL, bounded like a long line.
constexpr qsizetype kMaxAddressLength = 2048;

QString param(const AccessRequest& request, const char* name) {
  return request.params.value(QString::fromLatin1(name));
}

template <class R>
std::optional<R> readAs(const docdb::Map* data) {
  if (!data) return std::nullopt;
  try {
    return core::fromData<R>(*data);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// ---- who the caller is to the thread ----

bool isTeamMember(const AccessRequest& request) { return teams::callerTeamRole(request).has_value(); }

bool isTeamStaff(const AccessRequest& request) {
  const std::optional<qv::teams::TeamRole> role = teams::callerTeamRole(request);
  return role && qv::teams::isStaffRole(*role);
}

bool isTeamManager(const AccessRequest& request) {
  const std::optional<qv::teams::TeamRole> role = teams::callerTeamRole(request);
  return role && qv::teams::isManagerRole(*role);
}

bool listsCaller(const docdb::Map* conversation, const AccessRequest& request) {
  if (!conversation || !request.uid) return false;
  const auto found = conversation->find(QStringLiteral("participantUids"));
  if (found == conversation->end() || !found->second.asArray()) return false;
  for (const docdb::Value& uid : *found->second.asArray()) {
    if (uid.type() == docdb::ValueType::String && uid.toString() == *request.uid) return true;
  }
  return false;
}

// For the documents below a conversation.
bool isParticipant(const AccessRequest& request) {
  const std::optional<docdb::Map> conversation =
      request.document(QStringLiteral("conversations/") + param(request, "conversationId"));
  return listsCaller(conversation ? &*conversation : nullptr, request);
}

bool isStoredParticipant(const AccessRequest& request) { return listsCaller(request.stored, request); }

bool isSignedIn(const AccessRequest& request) { return request.uid.has_value(); }

// A missing conversation reads as missing, so an open one that is deleted
// ends as none rather than as a refusal; it tells nothing of anyone's.
bool mayGetConversation(const AccessRequest& request) {
  return isStoredParticipant(request) || (isSignedIn(request) && !request.stored);
}

// ---- messages ----

bool fits(const QString& text, qsizetype maxCharacters) { return fitsLength(text, maxCharacters); }

bool isNewAttachment(const MessageAttachment& attachment) {
  return !attachment.id.isEmpty() && fits(attachment.id, kMaxShortTextLength) &&
         attachment.status == AttachmentStatus::uploading && !attachment.url && !attachment.thumbnailUrl &&
         !attachment.width && !attachment.height && !attachment.durationSeconds && !attachment.sizeBytes &&
         !attachment.contentType && fitsLength(attachment.fileName, kMaxFileNameLength);
}

bool isSoundLineupCard(const LineupCard& card) {
  if (card.rows.size() > kMaxLineupRows || !fits(card.header, kMaxMessageTextLength) ||
      !fits(card.eventId, kMaxShortTextLength) || !fits(card.seasonId, kMaxShortTextLength))
    return false;
  for (const LineupCardRow& row : card.rows) {
    if (!fits(row.label, kMaxShortTextLength) || !fits(row.text, kMaxMessageTextLength)) return false;
  }
  return true;
}

// The thread a message rule's path names: "teams/{teamId}" or
// "conversations/{conversationId}".
struct Thread {
  bool team = false;
  QString path;
};

Thread threadOf(const AccessRequest& request) {
  if (request.params.contains(QStringLiteral("teamId")))
    return {true, QStringLiteral("teams/") + param(request, "teamId")};
  return {false, QStringLiteral("conversations/") + param(request, "conversationId")};
}

std::optional<QString> textAt(const std::optional<docdb::Map>& data, const char* key) {
  if (!data) return std::nullopt;
  const auto found = data->find(QString::fromLatin1(key));
  if (found == data->end() || found->second.type() != docdb::ValueType::String) return std::nullopt;
  return found->second.toString();
}

// A team member's name as the team knows it (the member document's), none
// for one who is not on the team.
std::optional<QString> memberName(const AccessRequest& request, const Thread& thread, const QString& uid,
                                  bool* isMember = nullptr) {
  const std::optional<docdb::Map> member = request.document(thread.path + QStringLiteral("/members/") + uid);
  const std::optional<qv::teams::TeamMember> record = readAs<qv::teams::TeamMember>(member ? &*member : nullptr);
  if (isMember) *isMember = record && record->uid == uid;
  return record && record->uid == uid ? record->displayName : std::nullopt;
}

// A participant's name as the conversation lists it.
std::optional<QString> participantName(const AccessRequest& request, const Thread& thread, const QString& uid) {
  const std::optional<docdb::Map> stored = request.document(thread.path);
  const std::optional<Conversation> conversation = readAs<Conversation>(stored ? &*stored : nullptr);
  if (!conversation) return std::nullopt;
  for (const ConversationParticipant& participant : conversation->participants) {
    if (participant.uid == uid) return participant.displayName;
  }
  return std::nullopt;
}

// The names the server holds for the caller in this thread, any of which a
// message may carry as its sender's: in a team, the running season's
// roster name or the member name, "Unnamed player" without either; in a
// conversation, the account's name or the one the conversation lists, "You"
// without either.
bool isCallersOwnName(const AccessRequest& request, const Thread& thread, const QString& name) {
  const QString uid = *request.uid;
  QList<std::optional<QString>> known;
  if (thread.team) {
    known.append(memberName(request, thread, uid));
    const std::optional<QString> season = textAt(request.document(thread.path), "currentSeasonId");
    if (season)
      known.append(
          textAt(request.document(thread.path + QStringLiteral("/seasons/%1/rosterEntries/%2").arg(*season, uid)),
                 "displayName"));
  } else {
    known.append(textAt(request.document(QStringLiteral("users/") + uid), "displayName"));
    known.append(participantName(request, thread, uid));
  }
  bool any = false;
  for (const std::optional<QString>& each : known) {
    if (!each) continue;
    any = true;
    if (*each == name) return true;
  }
  return !any && name == (thread.team ? QStringLiteral("Unnamed player") : QStringLiteral("You"));
}

// A reply quotes a message of the same thread as it stands: its sender's
// name and the composer's snippet of its text. No quote without a reply.
bool isTrueQuote(const AccessRequest& request, const Thread& thread, const Message& message) {
  if (!message.replyToMessageId) return !message.replyToSenderName && !message.replyToText;
  const std::optional<docdb::Map> stored =
      request.document(thread.path + QStringLiteral("/messages/") + *message.replyToMessageId);
  const std::optional<Message> quoted = readAs<Message>(stored ? &*stored : nullptr);
  return quoted && message.replyToSenderName == quoted->senderName && message.replyToText == replySnippet(quoted->text);
}

// Everyone mentioned is in the thread, once, under a name whose "@" form
// stands in the text.
bool mentionsNamedPeople(const AccessRequest& request, const Thread& thread, const Message& message) {
  QSet<QString> seen;
  for (const QString& uid : message.mentionedUids) {
    if (seen.contains(uid)) return false;
    seen.insert(uid);
    const std::optional<QString> name =
        thread.team ? memberName(request, thread, uid) : participantName(request, thread, uid);
    if (!name || name->isEmpty() || !message.text.contains(QLatin1Char('@') + *name)) return false;
  }
  return true;
}

// A message as its sender posts it: as the caller under a name the server
// has for them, at the server's time give or take a device's drift,
// unedited, unpinned, without reactions, within the limits and with none
// of the backend's fields; a true quote of a reply; mentions of the people
// it names; a lineup card only from a team's staff.
bool isOwnNewMessage(const AccessRequest& request) {
  const Thread thread = threadOf(request);
  const std::optional<Message> message = readAs<Message>(request.incoming);
  if (!message || message->senderUid != request.uid) return false;
  if (message->pinned || message->editedAt || !message->reactions.empty() || message->linkPreview) return false;
  if (message->lineupCard && (!thread.team || !isTeamStaff(request) || !isSoundLineupCard(*message->lineupCard)))
    return false;
  if (!messageTextFits(message->text) || !fits(message->senderName, kMaxShortTextLength) ||
      !fitsLength(message->replyToText, kMaxMessageTextLength) ||
      !fitsLength(message->replyToSenderName, kMaxShortTextLength) ||
      !fitsLength(message->replyToMessageId, kMaxShortTextLength))
    return false;
  if (message->attachments.size() > kMaxAttachments || message->mentionedUids.size() > kMaxMentions) return false;
  for (const MessageAttachment& attachment : message->attachments) {
    if (!isNewAttachment(attachment)) return false;
  }
  return isNearRequestTime(request.incoming, QStringLiteral("createdAt"), request) &&
         isCallersOwnName(request, thread, message->senderName) && isTrueQuote(request, thread, *message) &&
         mentionsNamedPeople(request, thread, *message);
}

// Each emoji's list gains or loses the caller's uid at most; a new emoji
// holds only the caller.
bool changesOwnReactionsOnly(const Message& before, const Message& after, const QString& uid) {
  QSet<QString> emoji;
  for (const auto& [key, uids] : before.reactions) emoji.insert(key);
  for (const auto& [key, uids] : after.reactions) emoji.insert(key);
  for (const QString& key : emoji) {
    if (!fits(key, kMaxReactionLength)) return false;
    const auto was = before.reactions.find(key);
    const auto now = after.reactions.find(key);
    QList<QString> others = was == before.reactions.end() ? QList<QString>{} : was->second;
    QList<QString> othersAfter = now == after.reactions.end() ? QList<QString>{} : now->second;
    others.removeAll(uid);
    othersAfter.removeAll(uid);
    if (others != othersAfter) return false;
    const qsizetype mine = now == after.reactions.end() ? 0 : now->second.count(uid);
    if (mine > 1) return false;
  }
  return true;
}

// Every changed key is one the caller may change: the text its sender,
// stamping editedAt with the time of the edit; the pin a pinner; the
// reactions everyone their own.
bool mayUpdateMessage(const AccessRequest& request, bool mayPin) {
  const std::optional<Message> before = readAs<Message>(request.stored);
  const std::optional<Message> after = readAs<Message>(request.incoming);
  if (!request.uid || !before || !after) return false;
  for (const QString& key : changedKeys(request.stored, *request.incoming)) {
    const bool allowed = key == QLatin1String("text") || key == QLatin1String("editedAt")
                             ? before->senderUid == *request.uid && messageTextFits(after->text) &&
                                   isNearRequestTime(request.incoming, QStringLiteral("editedAt"), request)
                         : key == QLatin1String("pinned")    ? mayPin
                         : key == QLatin1String("reactions") ? changesOwnReactionsOnly(*before, *after, *request.uid)
                                                             : false;
    if (!allowed) return false;
  }
  return true;
}

bool isStoredSender(const AccessRequest& request) {
  const std::optional<Message> message = readAs<Message>(request.stored);
  return request.uid && message && message->senderUid == *request.uid;
}

// ---- typing ----

bool isOwnTyping(const AccessRequest& request) {
  const std::optional<TypingStatus> status = readAs<TypingStatus>(request.incoming);
  return request.uid && param(request, "uid") == *request.uid && status && status->uid == *request.uid &&
         fitsLength(status->displayName, kMaxShortTextLength) && fitsLength(status->photoUrl, kMaxAddressLength) &&
         isNearRequestTime(request.incoming, QStringLiteral("updatedAt"), request);
}

bool isOwnTypingDocument(const AccessRequest& request) { return request.uid && param(request, "uid") == *request.uid; }

// ---- conversations ----

// Only the caller's entry of a map keyed by uid changes, to a value of `type`.
bool changesOwnEntryOnly(const docdb::Map* before, const docdb::Map& after, const QString& key, const QString& uid,
                         docdb::ValueType type) {
  const auto mapAt = [&key](const docdb::Map* data) -> docdb::Map {
    if (!data) return {};
    const auto found = data->find(key);
    return found != data->end() && found->second.asMap() ? *found->second.asMap() : docdb::Map{};
  };
  docdb::Map was = mapAt(before);
  docdb::Map now = mapAt(&after);
  const auto mine = now.find(uid);
  if (mine != now.end() && mine->second.type() != type) return false;
  was.erase(uid);
  now.erase(uid);
  return was == now;
}

bool mayUpdateConversation(const AccessRequest& request) {
  if (!isStoredParticipant(request) || !request.incoming) return false;
  const std::optional<Conversation> before = readAs<Conversation>(request.stored);
  const std::optional<Conversation> after = readAs<Conversation>(request.incoming);
  if (!before || !after) return false;
  const QString uid = *request.uid;
  for (const QString& key : changedKeys(request.stored, *request.incoming)) {
    bool allowed = false;
    if (key == QLatin1String("participantsSeen")) {
      // The app only ever marks itself as having seen the thread.
      const auto mine = after->participantsSeen.find(uid);
      allowed = changesOwnEntryOnly(request.stored, *request.incoming, key, uid, docdb::ValueType::Boolean) &&
                (mine == after->participantsSeen.end() || mine->second);
    } else if (key == QLatin1String("lastReadAt")) {
      allowed = changesOwnEntryOnly(request.stored, *request.incoming, key, uid, docdb::ValueType::Timestamp);
    } else if (key == QLatin1String("groupName")) {
      allowed = before->isGroup && after->groupName && !after->groupName->trimmed().isEmpty() &&
                fitsLength(after->groupName, kMaxGroupNameLength);
    }
    if (!allowed) return false;
  }
  return true;
}

}  // namespace

void addChatRules(docdb::Rules& rules) {
  rules.allowReads(kTeamMessage, isTeamMember);
  rules.allow(kTeamMessage, {Access::Create},
              [](const AccessRequest& request) { return isTeamMember(request) && isOwnNewMessage(request); });
  rules.allow(kTeamMessage, {Access::Update}, [](const AccessRequest& request) {
    return isTeamMember(request) && mayUpdateMessage(request, isTeamStaff(request));
  });
  // Only the team's current members: a sender who left deletes nothing.
  rules.allow(kTeamMessage, {Access::Delete}, [](const AccessRequest& request) {
    return isTeamMember(request) && (isStoredSender(request) || isTeamManager(request));
  });

  rules.allowReads(kTeamTyping, isTeamMember);
  rules.allow(kTeamTyping, {Access::Create, Access::Update},
              [](const AccessRequest& request) { return isOwnTyping(request) && isTeamMember(request); });
  rules.allow(kTeamTyping, {Access::Delete},
              [](const AccessRequest& request) { return isOwnTypingDocument(request) && isTeamMember(request); });

  // A conversations query runs for anyone signed in and sees only the
  // caller's own conversations.
  rules.allow(kConversation, {Access::Get}, mayGetConversation);
  rules.allowList(kConversation, isSignedIn, isStoredParticipant);
  rules.allow(kConversation, {Access::Update}, mayUpdateConversation);

  rules.allowReads(kConversationMessage, isParticipant);
  rules.allow(kConversationMessage, {Access::Create},
              [](const AccessRequest& request) { return isParticipant(request) && isOwnNewMessage(request); });
  rules.allow(kConversationMessage, {Access::Update},
              [](const AccessRequest& request) { return isParticipant(request) && mayUpdateMessage(request, true); });
  rules.allow(kConversationMessage, {Access::Delete},
              [](const AccessRequest& request) { return isStoredSender(request) && isParticipant(request); });

  rules.allowReads(kConversationTyping, isParticipant);
  rules.allow(kConversationTyping, {Access::Create, Access::Update},
              [](const AccessRequest& request) { return isOwnTyping(request) && isParticipant(request); });
  rules.allow(kConversationTyping, {Access::Delete},
              [](const AccessRequest& request) { return isOwnTypingDocument(request) && isParticipant(request); });
}

}  // namespace qv::backend::chat
