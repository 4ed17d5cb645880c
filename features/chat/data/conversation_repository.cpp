/*
 * Reads conversations as live streams and changes them by direct updates or a callable. The
 * streams and the direct updates start from conversationsCollection(), which joins the
 * collection's name to the record converter. The updates then step down to the raw document,
 * because they write single fields and not whole records. Creating a conversation goes through the
 * backend, which answers with the new id.
 */
#include "features/chat/data/conversation_repository.h"

#include "core/records/record_converter.h"
#include "features/chat/models/chat_paths.h"
#include "platform/docdb/database.h"
#include "platform/functions/functions.h"
#include "platform/functions/functions_exception.h"

namespace qv::chat {

namespace {

namespace async = platform::async;
namespace docdb = platform::docdb;

}  // namespace

docdb::TypedCollectionReference<Conversation> ConversationRepository::conversationsCollection() const {
  return m_database->collection(QString::fromLatin1(kConversationsCollection))
      .withConverter(core::records::converter<Conversation>());
}

// Each snapshot yields the whole list again, latest message first, not just the changes.
async::Stream<std::vector<Conversation>> ConversationRepository::myConversations(const QString& uid) const {
  return conversationsCollection()
      .where(QStringLiteral("participantUids"), docdb::FilterOp::ArrayContains, uid)
      .orderBy(QStringLiteral("dateOfLastMessage"), docdb::Direction::Descending)
      .snapshots()
      .map([](const docdb::TypedQuerySnapshot<Conversation>& snapshot) { return snapshot.records(); });
}

// Yields an empty optional when the snapshot holds no record.
async::Stream<std::optional<Conversation>> ConversationRepository::conversation(const QString& conversationId) const {
  return conversationsCollection()
      .doc(conversationId)
      .snapshots()
      .map([](const docdb::TypedDocumentSnapshot<Conversation>& snapshot) { return snapshot.data(); });
}

// Both marks go in one update, so the seen flag and the read time change together. The paths end
// in this uid, which leaves the other participants' entries alone, and the time is the server's,
// not the device's.
async::Task<> ConversationRepository::markRead(QString conversationId, QString uid) const {
  // Segments, not dotted text: a uid is data and never names another field.
  docdb::FieldUpdates marks{
      {docdb::FieldPath{QStringLiteral("participantsSeen"), uid}, true},
      {docdb::FieldPath{QStringLiteral("lastReadAt"), uid}, docdb::FieldValue::serverTimestamp()}};
  const docdb::DocumentReference document = conversationsCollection().doc(conversationId).raw();
  co_await document.update(std::move(marks));
}

// Names only groupName, so the other fields keep their values.
async::Task<> ConversationRepository::renameGroup(QString conversationId, QString name) const {
  docdb::FieldUpdates rename{{QStringLiteral("groupName"), name}};
  const docdb::DocumentReference document = conversationsCollection().doc(conversationId).raw();
  co_await document.update(std::move(rename));
}

async::Task<QString> ConversationRepository::createConversation(std::optional<QString> groupName,
                                                                QStringList otherUids) const {
  QVariantMap request{{QStringLiteral("otherUids"), otherUids}};
  // Without a name the key is left out altogether; an empty name is still sent, since the optional
  // then holds a value.
  if (groupName) request.insert(QStringLiteral("groupName"), *groupName);
  const platform::functions::HttpsCallable callable = m_functions->httpsCallable(QStringLiteral("createConversation"));
  async::Task<QVariantMap> calling = callable.call(request);
  const QVariantMap response = co_await calling;
  const QVariant id = response.value(QStringLiteral("conversationId"));
  // The type is checked as well because toString() would turn a number such as 42 into "42" and
  // let it pass. A missing id and an empty one both throw.
  if (id.typeId() != QMetaType::QString || id.toString().isEmpty()) {
    throw platform::functions::FunctionsException(QStringLiteral("internal"),
                                                  QStringLiteral("createConversation answered without an id"));
  }
  co_return id.toString();
}

}  // namespace qv::chat
