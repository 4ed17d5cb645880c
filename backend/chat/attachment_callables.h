#pragma once

#include <QVariantMap>
#include <memory>

#include "backend/core/callable_request.h"
#include "platform/async/task.h"

namespace qv::backend {
struct BackendServices;
namespace files {
class FileStore;
struct UploadTicket;
}  // namespace files
}  // namespace qv::backend

namespace qv::backend::chat {

// The largest attachments the backend takes, whatever a client claims.
inline constexpr qint64 kMaxChatFileBytes = 100 * 1024 * 1024;
inline constexpr qint64 kMaxChatVideoBytes = 250 * 1024 * 1024;
inline constexpr qint64 kMaxChatPhotoBytes = 15 * 1024 * 1024;

class AttachmentUploads;
struct AttachmentTarget;

// The attachment callables. Each names a thread (teamId or conversationId,
// never both) the caller belongs to, and an attachment of the caller's own
// message still uploading, of the callable's kind. The bytes are stored
// under names the file store makes: nothing of a request reaches a path.
//
// createChatFileUploadUrl and createChatVideoUploadUrl hand out one PUT of
// at most 100 MiB (a file) or 250 MiB (a video) to the file store; when it
// lands, the attachment gets its address, size, type and status (a video
// whose bytes are no MP4 or QuickTime file is marked failed). An attachment
// holds one live ticket (asking again replaces it) and a sender gets at
// most 200 a day.
// finalizeChatImageAttachment takes the photo in Base64 (strict, at most 15
// MiB of bytes), stores it as the image type its bytes show (JPEG, PNG, GIF
// or WebP; anything else is refused) and answers its address.
class AttachmentCallables {
 public:
  explicit AttachmentCallables(BackendServices& services);
  ~AttachmentCallables();

  platform::async::Task<QVariantMap> createFileUploadUrl(CallableRequest request);
  platform::async::Task<QVariantMap> createVideoUploadUrl(CallableRequest request);
  platform::async::Task<QVariantMap> finalizeImage(CallableRequest request);

  // Uploads granted and neither stored nor expired.
  qsizetype pendingUploadCount() const;

 private:
  files::UploadTicket grantUpload(const QString& uid, const AttachmentTarget& target, const QString& contentType,
                                  qint64 maxBytes);

  BackendServices& m_services;
  std::shared_ptr<AttachmentUploads> m_uploads;
};

}  // namespace qv::backend::chat
