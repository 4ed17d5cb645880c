#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "features/chat/models/conversation.h"
#include "platform/async/stream.h"
#include "platform/async/task.h"
#include "platform/docdb/typed.h"

namespace qv::platform::functions {
class Functions;
}

namespace qv::chat {

// The conversation documents and the createConversation callable. The app
// writes only read marks and a group's name; the backend creates the
// documents and keeps their summaries.
class ConversationRepository {
 public:
  ConversationRepository(platform::docdb::Database& database, platform::functions::Functions& functions)
      : m_database(&database), m_functions(&functions) {}

  platform::docdb::TypedCollectionReference<Conversation> conversationsCollection() const;
  // The uid's conversations, the latest message first.
  platform::async::Stream<std::vector<Conversation>> myConversations(const QString& uid) const;
  // None while the document does not exist.
  platform::async::Stream<std::optional<Conversation>> conversation(const QString& conversationId) const;
  // The uid's own read marks, in one update: seen, and read at the server's
  // time. The other participants' entries stay as they are.
  platform::async::Task<> markRead(QString conversationId, QString uid) const;
  platform::async::Task<> renameGroup(QString conversationId, QString name) const;
  // The new (or the existing direct) conversation's id; a direct one is
  // asked without a groupName key.
  platform::async::Task<QString> createConversation(std::optional<QString> groupName, QStringList otherUids) const;

  bool operator==(const ConversationRepository&) const = default;

 private:
  platform::docdb::Database* m_database;
  platform::functions::Functions* m_functions;
};

}  // namespace qv::chat
