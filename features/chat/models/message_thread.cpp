/*
 * Derives a thread's ids, storage paths and hash from its kind and id. The messages and typing
 * paths are both built on documentPath, so the choice of parent collection is made in one place.
 */
#include "features/chat/models/message_thread.h"

#include <QHash>

#include "features/chat/models/chat_paths.h"

namespace qv::chat {

std::optional<QString> MessageThread::teamId() const {
  return kind == MessageThreadKind::team ? std::optional<QString>(id) : std::nullopt;
}

std::optional<QString> MessageThread::conversationId() const {
  return kind == MessageThreadKind::conversation ? std::optional<QString>(id) : std::nullopt;
}

QString MessageThread::documentPath() const {
  const char* parent = kind == MessageThreadKind::team ? kTeamsCollection : kConversationsCollection;
  return QString::fromLatin1(parent) + QLatin1Char('/') + id;
}

QString MessageThread::messagesPath() const {
  return documentPath() + QLatin1Char('/') + QString::fromLatin1(kMessagesCollection);
}

QString MessageThread::typingPath() const {
  return documentPath() + QLatin1Char('/') + QString::fromLatin1(kTypingCollection);
}

QString MessageThread::toString() const {
  return QStringLiteral("MessageThread(") + core::enumName(kind) + QStringLiteral(", ") + id + QLatin1Char(')');
}

// Covers the same two fields as operator==, as equal keys must hash alike. The `::` is needed
// because this function hides the global qHash for int.
size_t qHash(const MessageThread& thread, size_t seed) {
  return ::qHash(thread.id, ::qHash(static_cast<int>(thread.kind), seed));
}

}  // namespace qv::chat
