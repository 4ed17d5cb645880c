#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "features/chat/models/message.h"
#include "features/chat/models/message_thread.h"
#include "platform/async/stream.h"
#include "platform/async/task.h"
#include "platform/docdb/typed.h"

namespace qv::chat {

// The one reader and writer of the messages, pins and typing documents of
// both thread kinds. Reads are live unless said otherwise; it holds no
// state beside the database.
class MessageRepository {
 public:
  explicit MessageRepository(platform::docdb::Database& database) : m_database(&database) {}

  platform::docdb::TypedCollectionReference<Message> threadMessages(const MessageThread& thread) const;
  // Newest first, unlimited: the message list pages it.
  platform::docdb::TypedQuery<Message> threadQuery(const MessageThread& thread) const;
  // The 5 newest pinned messages, newest first.
  platform::async::Stream<std::vector<Message>> pinnedMessages(const MessageThread& thread) const;
  // One read: the target with up to 40 newer and 40 older messages, newest
  // first; none when the target is gone.
  platform::async::Task<std::optional<std::vector<Message>>> messagesAround(MessageThread thread,
                                                                            QString messageId) const;

  // Every typing document of the thread in id order, the caller's own and
  // stale ones included (the thread view drops those).
  platform::async::Stream<std::vector<TypingStatus>> typingStatuses(const MessageThread& thread) const;
  platform::docdb::TypedDocumentReference<TypingStatus> typingDocument(const MessageThread& thread,
                                                                       const QString& uid) const;
  // Merges the status with the server's time.
  platform::async::Task<> setTyping(MessageThread thread, QString uid, std::optional<QString> displayName,
                                    std::optional<QString> photoUrl) const;
  // Deletes the typing document; never fails.
  platform::async::Task<> clearTyping(MessageThread thread, QString uid) const;

  // Posts a message into the thread: the whole record under a generated id,
  // which it returns. The one entry point of every sender (the composer,
  // the message actions, attachments, a lineup shared from the schedule).
  // Database errors reach the caller.
  platform::async::Task<QString> addMessage(MessageThread thread, Message message) const;
  platform::async::Task<> setPinned(MessageThread thread, QString messageId, bool pinned) const;

  // Whole-word search of the thread's own messages, at most 50, in the
  // order the search ranks them. The query is data: the search treats
  // quotes and operators as plain words. A result that does not read as a
  // message fails the whole search.
  platform::async::Task<std::vector<Message>> searchMessages(MessageThread thread, QString query) const;

  bool operator==(const MessageRepository&) const = default;

 private:
  platform::docdb::Database* m_database;
};

}  // namespace qv::chat
