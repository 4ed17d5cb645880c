/*
 * Reads and writes a thread's messages, pins and typing documents at the paths the thread itself
 * supplies, so one code path serves each kind of thread. Message queries and writes start from
 * threadMessages, whose converter maps documents to records, while search runs as a pipeline and
 * converts its results by hand. Changes to part of a document use the raw reference, since they
 * are not whole records. The tasks take their arguments by value, because a coroutine may still be
 * running when the caller's own variables are gone.
 */
#include "features/chat/data/message_repository.h"

#include <algorithm>

#include "core/records/record_converter.h"
#include "platform/docdb/database.h"
#include "platform/docdb/pipeline.h"

namespace qv::chat {

namespace {

namespace async = platform::async;
namespace docdb = platform::docdb;

constexpr qint64 kPinnedShown = 5;
constexpr qint64 kAroundEachSide = 40;
constexpr int kSearchLimit = 50;

const QString kCreatedAt = QStringLiteral("createdAt");

std::vector<Message> recordsOf(const docdb::TypedQuerySnapshot<Message>& snapshot) { return snapshot.records(); }

}  // namespace

docdb::TypedCollectionReference<Message> MessageRepository::threadMessages(const MessageThread& thread) const {
  return m_database->collection(thread.messagesPath()).withConverter(core::records::converter<Message>());
}

docdb::TypedQuery<Message> MessageRepository::threadQuery(const MessageThread& thread) const {
  return threadMessages(thread).orderBy(kCreatedAt, docdb::Direction::Descending);
}

// The limit applies after the filter and the sort, so a new pin pushes the oldest of the five out
// of the live list, and unpinning one lets the next older pin in.
async::Stream<std::vector<Message>> MessageRepository::pinnedMessages(const MessageThread& thread) const {
  return threadMessages(thread)
      .where(QStringLiteral("pinned"), docdb::FilterOp::Equal, true)
      .orderBy(kCreatedAt, docdb::Direction::Descending)
      .limit(kPinnedShown)
      .snapshots()
      .map(&recordsOf);
}

async::Task<std::optional<std::vector<Message>>> MessageRepository::messagesAround(MessageThread thread,
                                                                                   QString messageId) const {
  const docdb::TypedCollectionReference<Message> messages = threadMessages(thread);
  const docdb::TypedDocumentReference<Message> target = messages.doc(messageId);
  async::Task<docdb::TypedDocumentSnapshot<Message>> reading = target.get();
  const docdb::TypedDocumentSnapshot<Message> found = co_await reading;
  // Taken from the raw snapshot, not from the converted record, so that both cursors below get the
  // value exactly as it is stored.
  const docdb::Value* createdAt = found.raw().get(kCreatedAt);
  // A target without a creation time also counts as not found, since there would be no point in
  // the order to read around.
  if (!found.exists() || !createdAt) co_return std::nullopt;

  // Both queries run at once; equal times keep the database's order.
  const docdb::TypedQuery<Message> olderQuery = messages.orderBy(kCreatedAt, docdb::Direction::Descending)
                                                    .startAt(docdb::Array{*createdAt})
                                                    .limit(kAroundEachSide + 1);
  // Ascending order makes the limit keep the 40 messages nearest the target, where descending
  // would keep the newest of the thread. startAfter leaves out the target's time and startAt above
  // includes it, so the target comes once, from the older side, which is why that side asks for
  // 41.
  const docdb::TypedQuery<Message> newerQuery =
      messages.orderBy(kCreatedAt).startAfter(docdb::Array{*createdAt}).limit(kAroundEachSide);
  async::Task<docdb::TypedQuerySnapshot<Message>> older = olderQuery.get();
  async::Task<docdb::TypedQuerySnapshot<Message>> newer = newerQuery.get();
  const docdb::TypedQuerySnapshot<Message> olderSnapshot = co_await older;
  const docdb::TypedQuerySnapshot<Message> newerSnapshot = co_await newer;

  std::vector<Message> around = newerSnapshot.records();
  // The newer side arrives oldest first. With m100 as the target it is m101, m102, m103; reversed,
  // it joins the older side, m100, m99 and so on, into one list running newest first.
  std::reverse(around.begin(), around.end());
  for (Message& message : olderSnapshot.records()) around.push_back(std::move(message));
  co_return around;
}

async::Stream<std::vector<TypingStatus>> MessageRepository::typingStatuses(const MessageThread& thread) const {
  return m_database->collection(thread.typingPath())
      .withConverter(core::records::converter<TypingStatus>())
      .snapshots()
      .map([](const docdb::TypedQuerySnapshot<TypingStatus>& snapshot) { return snapshot.records(); });
}

docdb::TypedDocumentReference<TypingStatus> MessageRepository::typingDocument(const MessageThread& thread,
                                                                              const QString& uid) const {
  return m_database->collection(thread.typingPath()).doc(uid).withConverter(core::records::converter<TypingStatus>());
}

async::Task<> MessageRepository::setTyping(MessageThread thread, QString uid, std::optional<QString> displayName,
                                           std::optional<QString> photoUrl) const {
  // An absent text is written as null and not left out: in a merge, a missing key would keep the
  // value of an earlier status.
  const auto optionalText = [](const std::optional<QString>& text) {
    return text ? docdb::Value(*text) : docdb::Value(nullptr);
  };
  docdb::Map status{{QStringLiteral("uid"), uid},
                    {QStringLiteral("displayName"), optionalText(displayName)},
                    {QStringLiteral("photoUrl"), optionalText(photoUrl)},
                    {QStringLiteral("updatedAt"), docdb::FieldValue::serverTimestamp()}};
  // The raw reference is needed because the server timestamp is a placeholder that the database
  // fills in, not a value a TypingStatus could carry.
  const docdb::DocumentReference typing = typingDocument(thread, uid).raw();
  const docdb::SetOptions merge = docdb::SetOptions::mergeAll();
  co_await typing.set(std::move(status), merge);
}

async::Task<> MessageRepository::clearTyping(MessageThread thread, QString uid) const {
  // Covers a refused delete as well as a failed one, so callers can clear without handling errors.
  try {
    const docdb::DocumentReference typing = typingDocument(thread, uid).raw();
    co_await typing.deleteDocument();
  } catch (...) {
    // A status left behind goes stale and the thread view stops showing it.
  }
}

async::Task<QString> MessageRepository::addMessage(MessageThread thread, Message message) const {
  // doc() without an argument makes up the id before anything is written, so it can be returned
  // without reading the document back.
  const docdb::TypedDocumentReference<Message> added = threadMessages(thread).doc();
  // Default options write the whole record, in contrast to the merge in setTyping.
  const docdb::SetOptions whole;
  co_await added.set(message, whole);
  co_return added.id();
}

async::Task<> MessageRepository::setPinned(MessageThread thread, QString messageId, bool pinned) const {
  // Only this field is sent, so an edit made to the rest of the message meanwhile is not
  // overwritten. A failure reaches the caller, unlike in clearTyping.
  docdb::FieldUpdates pin{{QStringLiteral("pinned"), pinned}};
  const docdb::DocumentReference message = threadMessages(thread).doc(messageId).raw();
  co_await message.update(std::move(pin));
}

async::Task<std::vector<Message>> MessageRepository::searchMessages(MessageThread thread, QString query) const {
  // The thread's own path bounds the search, so messages of other threads cannot turn up.
  const docdb::Pipeline search =
      m_database->pipeline().collection(thread.messagesPath()).search(docdb::SearchStage{query, kSearchLimit});
  async::Task<std::vector<docdb::PipelineResult>> running = search.execute();
  const std::vector<docdb::PipelineResult> results = co_await running;
  std::vector<Message> messages;
  messages.reserve(results.size());
  for (const docdb::PipelineResult& result : results) {
    // Without a reference there is no document id, and a message in the list needs one, so such a
    // result is skipped.
    if (!result.reference) continue;
    messages.push_back(core::fromData<Message>(result.data, result.reference->id()));
  }
  co_return messages;
}

}  // namespace qv::chat
