#include "backend/chat/create_conversation_callable.h"

#include <QSet>

#include "backend/chat/chat_documents.h"
#include "backend/core/caller_checks.h"
#include "backend/core/local_backend.h"
#include "backend/core/request_fields.h"
#include "backend/core/text_limits.h"
#include "core/records/record.h"
#include "features/chat/models/chat_limits.h"
#include "features/chat/models/chat_paths.h"
#include "features/chat/models/conversation.h"
#include "features/teams/models/team_paths.h"
#include "platform/docdb/database.h"
#include "platform/functions/functions_exception.h"

namespace qv::backend::chat {

namespace {

namespace async = platform::async;
namespace docdb = platform::docdb;
using platform::functions::FunctionsException;
using qv::chat::Conversation;
using qv::chat::ConversationParticipant;

[[noreturn]] void refuseArgument(const QString& message) {
  throw FunctionsException(QStringLiteral("invalid-argument"), message);
}

// The others, each once, without the caller, in the order asked.
QStringList otherUidsOf(const QVariantMap& data, const QString& caller) {
  QStringList others;
  for (const QVariant& item : requireList(data, QStringLiteral("otherUids"))) {
    const QString uid =
        requireDocumentId(QVariantMap{{QStringLiteral("otherUids"), item}}, QStringLiteral("otherUids"));
    if (uid != caller && !others.contains(uid)) others.append(uid);
  }
  if (others.isEmpty()) refuseArgument(QStringLiteral("Choose someone to message."));
  if (others.size() >= qv::chat::kMaxConversationParticipants)
    refuseArgument(
        QStringLiteral("A conversation holds at most %1 people.").arg(qv::chat::kMaxConversationParticipants));
  return others;
}

std::optional<QString> groupNameOf(const QVariantMap& data) {
  const auto found = data.constFind(QStringLiteral("groupName"));
  if (found == data.constEnd() || found->isNull()) return std::nullopt;
  if (found->typeId() != QMetaType::QString) refuseArgument(QStringLiteral("groupName must be a text."));
  const QString name = found->toString().trimmed();
  if (!fitsLength(name, qv::chat::kMaxGroupNameLength))
    refuseArgument(QStringLiteral("A group name has at most %1 characters.").arg(qv::chat::kMaxGroupNameLength));
  return name.isEmpty() ? std::nullopt : std::optional<QString>(name);
}

async::Task<bool> isMember(docdb::Database& trusted, QString teamId, QString uid) {
  const docdb::DocumentReference member = trusted.collection(QString::fromLatin1(qv::teams::kTeamsCollection))
                                              .doc(teamId)
                                              .collection(QString::fromLatin1(qv::teams::kMembersCollection))
                                              .doc(uid);
  async::Task<docdb::DocumentSnapshot> reading = member.get();
  const docdb::DocumentSnapshot snapshot = co_await reading;
  co_return snapshot.exists();
}

// The teams the caller really belongs to (a stale teamIds entry is none).
async::Task<QStringList> callerTeams(docdb::Database& trusted, QString caller, QStringList teamIds) {
  QStringList teams;
  for (const QString& teamId : teamIds) {
    try {
      async::Task<bool> checking = isMember(trusted, teamId, caller);
      if (co_await checking) teams.append(teamId);
    } catch (const docdb::DocDbError&) {
      // An entry that names no team document is no team.
    }
  }
  co_return teams;
}

async::Task<bool> sharesTeam(docdb::Database& trusted, QStringList teams, QString uid) {
  for (const QString& teamId : teams) {
    async::Task<bool> checking = isMember(trusted, teamId, uid);
    if (co_await checking) co_return true;
  }
  co_return false;
}

// The direct conversation the two already have, if any.
async::Task<std::optional<QString>> existingDirect(docdb::Database& trusted, QString caller, QString other) {
  const docdb::Query mine = trusted.collection(QString::fromLatin1(qv::chat::kConversationsCollection))
                                .where(QStringLiteral("participantUids"), docdb::FilterOp::ArrayContains, caller);
  async::Task<docdb::QuerySnapshot> reading = mine.get();
  const docdb::QuerySnapshot snapshot = co_await reading;
  const QSet<QString> pair{caller, other};
  for (const docdb::DocumentSnapshot& doc : snapshot.docs()) {
    try {
      const Conversation conversation = core::fromData<Conversation>(doc.data(), doc.id());
      const QSet<QString> uids(conversation.participantUids.begin(), conversation.participantUids.end());
      if (!conversation.isGroup && uids == pair) co_return doc.id();
    } catch (const std::exception&) {
      // A conversation that does not read is none to answer with.
    }
  }
  co_return std::nullopt;
}

}  // namespace

async::Task<QVariantMap> createConversation(BackendServices& services, CallableRequest request) {
  const QString caller = requireSignedIn(request).uid;
  const QStringList others = otherUidsOf(request.data, caller);
  const std::optional<QString> groupName = groupNameOf(request.data);
  docdb::Database& trusted = services.database;

  async::Task<ChatProfile> readingCaller = readChatProfile(trusted, caller);
  const ChatProfile callerProfile = co_await readingCaller;
  async::Task<QStringList> readingTeams = callerTeams(trusted, caller, callerProfile.teamIds);
  const QStringList teams = co_await readingTeams;
  std::vector<ConversationParticipant> participants{
      {.uid = caller, .displayName = callerProfile.displayName, .photoUrl = callerProfile.photoUrl}};
  for (const QString& uid : others) {
    async::Task<bool> sharing = sharesTeam(trusted, teams, uid);
    if (!co_await sharing)
      throw FunctionsException(QStringLiteral("permission-denied"),
                               QStringLiteral("You can only message people on your teams."));
    async::Task<ChatProfile> reading = readChatProfile(trusted, uid);
    const ChatProfile profile = co_await reading;
    if (callerProfile.blockedUids.contains(uid) || profile.blockedUids.contains(caller))
      throw FunctionsException(QStringLiteral("permission-denied"), QStringLiteral("You can't message this person."));
    participants.push_back({.uid = uid, .displayName = profile.displayName, .photoUrl = profile.photoUrl});
  }

  const bool group = others.size() > 1;
  if (!group) {
    async::Task<std::optional<QString>> finding = existingDirect(trusted, caller, others.front());
    if (const std::optional<QString> existing = co_await finding)
      co_return QVariantMap{{QStringLiteral("conversationId"), *existing}};
  }
  const core::DateTime now = nowOf(services.clock);
  Conversation conversation{.participantUids = QList<QString>{caller} + others,
                            .participants = QList<ConversationParticipant>(participants.begin(), participants.end()),
                            .isGroup = group,
                            .groupName = group ? groupName : std::nullopt,
                            // Lists order by it: a new conversation stands first.
                            .dateOfLastMessage = now,
                            .createdBy = caller,
                            .createdAt = now};
  const docdb::DocumentReference created =
      trusted.collection(QString::fromLatin1(qv::chat::kConversationsCollection)).doc();
  docdb::Map data = core::toData(conversation);
  const docdb::SetOptions whole;
  co_await created.set(std::move(data), whole);
  co_return QVariantMap{{QStringLiteral("conversationId"), created.id()}};
}

}  // namespace qv::backend::chat
