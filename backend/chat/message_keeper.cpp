#include "backend/chat/message_keeper.h"

#include <QtGlobal>

#include "backend/chat/chat_documents.h"
#include "backend/core/local_backend.h"
#include "backend/core/push_sender.h"
#include "core/records/record.h"
#include "core/records/timestamp_converter.h"
#include "features/chat/models/chat_paths.h"
#include "features/chat/models/conversation.h"
#include "features/chat/models/message.h"
#include "features/teams/models/team_member.h"
#include "features/teams/models/team_paths.h"
#include "platform/docdb/database.h"

namespace qv::backend::chat {

namespace {

namespace async = platform::async;
namespace docdb = platform::docdb;
namespace messaging = platform::messaging;
using qv::chat::Conversation;
using qv::chat::Message;

// How much of a message a conversation's summary and a push show.
constexpr qsizetype kPreviewLength = 140;

QString previewOf(const Message& message) {
  const QString text = message.text.simplified();
  if (text.isEmpty()) return QStringLiteral("Sent an attachment");
  return text.size() <= kPreviewLength ? text : text.left(kPreviewLength - 1) + QChar(0x2026);
}

messaging::PushMessage pushOf(const QString& type, const QString& title, const QString& body,
                              QMap<QString, QString> data) {
  data.insert(QStringLiteral("type"), type);
  return messaging::PushMessage{.notification = messaging::PushNotification{.title = title, .body = body},
                                .data = std::move(data)};
}

// Pushes to each recipient who has not blocked the sender.
async::Task<> pushToEach(BackendServices& services, QStringList recipients, QString senderUid,
                         std::function<messaging::PushMessage(const QString& uid)> messageFor) {
  for (const QString& uid : recipients) {
    async::Task<ChatProfile> reading = readChatProfile(services.database, uid);
    const ChatProfile profile = co_await reading;
    if (profile.blockedUids.contains(senderUid)) continue;
    async::Task<int> sending = services.push.sendToUser(uid, messageFor(uid));
    co_await sending;
  }
}

async::Task<> announceInTeam(BackendServices& services, QString teamId, Message message) {
  docdb::Database& trusted = services.database;
  const docdb::DocumentReference team =
      trusted.collection(QString::fromLatin1(qv::teams::kTeamsCollection)).doc(teamId);
  async::Task<docdb::QuerySnapshot> readingMembers =
      team.collection(QString::fromLatin1(qv::teams::kMembersCollection)).get();
  const docdb::QuerySnapshot members = co_await readingMembers;
  QStringList recipients;
  for (const docdb::DocumentSnapshot& doc : members.docs()) {
    if (doc.id() != message.senderUid) recipients.append(doc.id());
  }
  if (recipients.isEmpty()) co_return;

  docdb::WriteBatch marks = trusted.batch();
  for (const QString& uid : recipients) {
    docdb::Map unread{{QString::fromLatin1(qv::teams::kChatArea), true}};
    marks.set(team.collection(QString::fromLatin1(qv::teams::kUnreadCollection)).doc(uid), std::move(unread),
              docdb::SetOptions::mergeAll());
  }
  async::Task<> marking = marks.commit();
  co_await marking;

  async::Task<docdb::DocumentSnapshot> readingTeam = team.get();
  const docdb::DocumentSnapshot teamSnapshot = co_await readingTeam;
  const docdb::Value* name = teamSnapshot.get(QStringLiteral("name"));
  const QString title =
      name && name->type() == docdb::ValueType::String ? name->toString() : QStringLiteral("Team chat");
  const QString body = message.senderName + QStringLiteral(": ") + previewOf(message);
  const QList<QString> mentioned = message.mentionedUids;
  std::function<messaging::PushMessage(const QString&)> messageFor = [=](const QString& uid) {
    const QString type = mentioned.contains(uid) ? QStringLiteral("chat_mention") : QStringLiteral("chat_message");
    return pushOf(type, title, body, {{QStringLiteral("teamId"), teamId}});
  };
  async::Task<> pushing = pushToEach(services, recipients, message.senderUid, std::move(messageFor));
  co_await pushing;
}

async::Task<> announceInConversation(BackendServices& services, QString conversationId, Message message) {
  docdb::Database& trusted = services.database;
  const docdb::DocumentReference document =
      trusted.collection(QString::fromLatin1(qv::chat::kConversationsCollection)).doc(conversationId);
  async::Task<docdb::DocumentSnapshot> reading = document.get();
  const docdb::DocumentSnapshot snapshot = co_await reading;
  if (!snapshot.exists()) co_return;
  const Conversation conversation = core::fromData<Conversation>(snapshot.data(), snapshot.id());
  if (!conversation.participantUids.contains(message.senderUid)) co_return;

  const QString preview = previewOf(message);
  docdb::FieldUpdates summary{
      {docdb::FieldPath(QStringLiteral("lastMessage")), preview},
      {docdb::FieldPath(QStringLiteral("lastMessageSenderUid")), message.senderUid},
      {docdb::FieldPath(QStringLiteral("dateOfLastMessage")), *core::timestampToJson(nowOf(services.clock))}};
  QStringList recipients;
  for (const QString& uid : conversation.participantUids) {
    const bool sender = uid == message.senderUid;
    summary.emplace_back(docdb::FieldPath{QStringLiteral("participantsSeen"), uid}, sender);
    if (!sender) recipients.append(uid);
  }
  async::Task<> updating = document.update(std::move(summary));
  co_await updating;

  const QString title = conversation.isGroup ? conversation.groupName.value_or(message.senderName) : message.senderName;
  const QString body = conversation.isGroup ? message.senderName + QStringLiteral(": ") + preview : preview;
  std::function<messaging::PushMessage(const QString&)> messageFor = [=](const QString&) {
    return pushOf(QStringLiteral("direct_message"), title, body, {{QStringLiteral("conversationId"), conversationId}});
  };
  async::Task<> pushing = pushToEach(services, recipients, message.senderUid, std::move(messageFor));
  co_await pushing;
}

// teams/{teamId}/messages/{id} or conversations/{conversationId}/messages/{id}.
async::Task<> announce(BackendServices& services, docdb::DocumentSnapshot doc) {
  const QStringList segments = doc.reference().path().split(QLatin1Char('/'));
  if (segments.size() != 4) co_return;
  const Message message = core::fromData<Message>(doc.data(), doc.id());
  if (segments[0] == QLatin1String(qv::chat::kTeamsCollection)) {
    async::Task<> announcing = announceInTeam(services, segments[1], message);
    co_await announcing;
  } else if (segments[0] == QLatin1String(qv::chat::kConversationsCollection)) {
    async::Task<> announcing = announceInConversation(services, segments[1], message);
    co_await announcing;
  }
}

// Reads the recent messages for the keeper while it is alive.
async::Task<> readRecent(docdb::Query recent, std::weak_ptr<bool> alive,
                         std::function<void(const docdb::QuerySnapshot&)> onRead,
                         std::function<void(std::exception_ptr)> onFailure) {
  std::exception_ptr failure;
  try {
    async::Task<docdb::QuerySnapshot> reading = recent.get();
    const docdb::QuerySnapshot snapshot = co_await reading;
    if (alive.lock()) onRead(snapshot);
    co_return;
  } catch (...) {
    failure = std::current_exception();
  }
  if (alive.lock()) onFailure(failure);
}

}  // namespace

MessageKeeper::MessageKeeper(BackendServices& services)
    : m_services(services),
      m_alive(std::make_shared<bool>(true)),
      m_again(services.clock, "chat", [this] { follow(); }),
      m_forgotAt(services.clock.now()) {
  follow();
}

MessageKeeper::~MessageKeeper() = default;

docdb::Timestamp MessageKeeper::recentBound() const {
  return docdb::Timestamp::fromTimePoint(m_services.clock.now() - kRecent);
}

void MessageKeeper::follow() {
  const quint64 generation = ++m_generation;
  m_caughtUp = false;
  m_early.clear();
  auto failed = [this, generation](std::exception_ptr error) {
    if (generation != m_generation) return;
    m_messages = {};
    m_again.failed(std::move(error));
  };
  m_messages = m_services.database.groupChanges(QString::fromLatin1(qv::chat::kMessagesCollection))
                   .listen([this](const std::vector<docdb::DocumentSnapshot>& docs) { messagesChanged(docs); },
                           [alive = std::weak_ptr<bool>(m_alive), failed](std::exception_ptr error) {
                             if (alive.lock()) failed(std::move(error));
                           });
  const docdb::Query recent = m_services.database.collectionGroup(QString::fromLatin1(qv::chat::kMessagesCollection))
                                  .where(QStringLiteral("createdAt"), docdb::FilterOp::GreaterOrEqual, recentBound());
  std::function<void(const docdb::QuerySnapshot&)> onRead = [this, generation](const docdb::QuerySnapshot& snapshot) {
    caughtUp(snapshot, generation);
  };
  async::spawn(readRecent(recent, m_alive, std::move(onRead), failed), QStringLiteral("chat messages"));
}

void MessageKeeper::caughtUp(const docdb::QuerySnapshot& recent, quint64 generation) {
  if (generation != m_generation || !m_messages.active()) return;
  // The first start counts everything there as announced; a later one
  // announces what it missed while it did not follow.
  const bool missed = std::exchange(m_startedOnce, true);
  for (const docdb::DocumentSnapshot& doc : recent.docs()) meet(doc, missed);
  m_caughtUp = true;
  for (const docdb::DocumentSnapshot& doc : std::exchange(m_early, {})) meet(doc, true);
}

void MessageKeeper::messagesChanged(const std::vector<docdb::DocumentSnapshot>& docs) {
  m_again.settled();
  if (!m_caughtUp) {
    m_early.insert(m_early.end(), docs.begin(), docs.end());
    return;
  }
  for (const docdb::DocumentSnapshot& doc : docs) meet(doc, true);
  if (m_services.clock.now() - m_forgotAt >= kForgetEvery) forgetOld();
}

void MessageKeeper::meet(const docdb::DocumentSnapshot& doc, bool loud) {
  if (!doc.exists()) return;
  const QString path = doc.reference().path();
  if (m_known.contains(path)) return;
  const docdb::Value* createdAt = doc.get(QStringLiteral("createdAt"));
  if (!createdAt || createdAt->type() != docdb::ValueType::Timestamp) return;
  const docdb::Timestamp created = createdAt->toTimestamp();
  if (created < recentBound()) return;
  m_known.insert(path, created);
  if (loud) async::spawn(announce(m_services, doc), QStringLiteral("chat message"));
}

void MessageKeeper::forgetOld() {
  m_forgotAt = m_services.clock.now();
  const docdb::Timestamp bound = recentBound();
  for (auto it = m_known.begin(); it != m_known.end();) it = it.value() < bound ? m_known.erase(it) : std::next(it);
}

}  // namespace qv::backend::chat
