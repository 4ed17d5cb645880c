#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <functional>
#include <stdexcept>

#include "features/chat/models/message_thread.h"
#include "platform/async/task.h"

class QNetworkAccessManager;

namespace qv::platform::functions {
class Functions;
}

namespace qv::chat {

// Where an upload goes: the staged file's name and the address of its PUT.
struct UploadTarget {
  QString stagingPath;
  QUrl uploadUrl;
};

// The attachment callables. Every request names the thread by teamId or by
// conversationId, never both.
class ChatMediaRepository {
 public:
  explicit ChatMediaRepository(platform::functions::Functions& functions) : m_functions(&functions) {}

  platform::async::Task<UploadTarget> createFileUploadUrl(MessageThread thread, QString messageId, QString attachmentId,
                                                          QString contentType, QString fileName) const;
  platform::async::Task<UploadTarget> createVideoUploadUrl(MessageThread thread, QString messageId,
                                                           QString attachmentId) const;
  // The stored image's address.
  platform::async::Task<QString> finalizeImage(MessageThread thread, QString messageId, QString attachmentId,
                                               QByteArray jpeg) const;

  bool operator==(const ChatMediaRepository&) const = default;

 private:
  platform::async::Task<UploadTarget> uploadTarget(QString callable, QVariantMap request) const;

  platform::functions::Functions* m_functions;
};

// The thread's key of a request: {"teamId": id} or {"conversationId": id}.
QVariantMap threadRequestKeys(const MessageThread& thread);

// A PUT that did not land.
class UploadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Whether the address is on the origin's scheme and host (and its port, when
// it names one): the file store's addresses are the only ones the chat
// uploads to, loads pictures from or opens.
bool isOnOrigin(const QUrl& url, const QUrl& origin);

// Sends the bytes in one PUT with their length and type, reporting (sent,
// total) as they go. Fails with an UploadError when the address is not on
// `allowedOrigin`'s scheme and host (and its port, when it names one), when the connection drops, or
// when the answer is not a 2xx status.
using UploadProgress = std::function<void(qint64 sent, qint64 total)>;
platform::async::Task<> putUpload(QNetworkAccessManager& network, QUrl uploadUrl, QUrl allowedOrigin, QByteArray bytes,
                                  QString contentType, UploadProgress progress);

}  // namespace qv::chat
