#include "backend/chat/attachment_callables.h"

#include <QHash>
#include <QRegularExpression>

#include "backend/chat/chat_documents.h"
#include "backend/core/caller_checks.h"
#include "backend/core/local_backend.h"
#include "backend/core/request_fields.h"
#include "backend/files/file_server.h"
#include "backend/files/file_store.h"
#include "backend/teams/photo/strict_base64.h"
#include "core/records/record.h"
#include "features/chat/models/chat_limits.h"
#include "features/chat/models/chat_paths.h"
#include "features/chat/models/conversation.h"
#include "features/chat/models/message.h"
#include "features/chat/models/message_thread.h"
#include "features/teams/models/team_paths.h"
#include "platform/docdb/database.h"
#include "platform/functions/functions_exception.h"

namespace qv::backend::chat {

namespace {

namespace async = platform::async;
namespace docdb = platform::docdb;
using platform::functions::FunctionsException;
using qv::chat::AttachmentStatus;
using qv::chat::AttachmentType;
using qv::chat::Message;
using qv::chat::MessageAttachment;
using qv::chat::MessageThread;

[[noreturn]] void refuse(const char* code, const QString& message) {
  throw FunctionsException(QString::fromLatin1(code), message);
}

// The message an upload belongs to, and which of its attachments.
struct AttachmentTarget {
  QString messagePath;
  QString attachmentId;
};

// What the stored upload makes of the attachment.
struct Finished {
  std::optional<QString> url;
  std::optional<qint64> sizeBytes;
  std::optional<QString> contentType;
  AttachmentStatus status = AttachmentStatus::ready;
};

// The caller's own message in the thread, holding the attachment still
// uploading with this type.
async::Task<AttachmentTarget> requireUploading(docdb::Database& trusted, QString uid, QVariantMap data,
                                               AttachmentType type) {
  const MessageThread thread = requestThread(data);
  const QString messageId = requireDocumentId(data, QStringLiteral("messageId"));
  const QString attachmentId = requireString(data, QStringLiteral("attachmentId"));
  async::Task<bool> checking = belongsToThread(trusted, thread, uid);
  if (!co_await checking) refuse("permission-denied", QStringLiteral("You are not part of this conversation."));
  const docdb::DocumentReference message = trusted.collection(thread.messagesPath()).doc(messageId);
  async::Task<docdb::DocumentSnapshot> reading = message.get();
  const docdb::DocumentSnapshot snapshot = co_await reading;
  if (!snapshot.exists()) refuse("not-found", QStringLiteral("That message is gone."));
  const Message stored = core::fromData<Message>(snapshot.data(), snapshot.id());
  if (stored.senderUid != uid) refuse("permission-denied", QStringLiteral("Only the sender adds a message's files."));
  for (const MessageAttachment& attachment : stored.attachments) {
    if (attachment.id != attachmentId) continue;
    if (attachment.type != type || attachment.status != AttachmentStatus::uploading)
      refuse("failed-precondition", QStringLiteral("That attachment is not waiting for this upload."));
    co_return AttachmentTarget{message.path(), attachmentId};
  }
  refuse("not-found", QStringLiteral("That attachment is gone."));
}

// A name to show, never a path: no separators, no parent steps, no control
// characters, at most 255 characters.
QString requireFileName(const QVariantMap& data) {
  const QString name = requireString(data, QStringLiteral("fileName"));
  static const QRegularExpression unsafe(QStringLiteral("[/\\\\\\x00-\\x1f\\x7f]"));
  if (name.size() > qv::chat::kMaxFileNameLength || name.contains(unsafe) || name.contains(QStringLiteral("..")))
    refuse("invalid-argument", QStringLiteral("That file name cannot be used."));
  return name;
}

// A declared type of the form type/subtype, else a plain download.
QString fileContentType(const QVariantMap& data) {
  static const QRegularExpression shape(QStringLiteral("^[a-z0-9][a-z0-9!#$&^_.+-]*/[a-z0-9][a-z0-9!#$&^_.+-]*$"));
  const QString declared = requireString(data, QStringLiteral("contentType")).section(u';', 0, 0).trimmed().toLower();
  return shape.match(declared).hasMatch() ? declared : QStringLiteral("application/octet-stream");
}

std::optional<QString> imageTypeOf(const QByteArray& bytes) {
  if (bytes.startsWith("\xFF\xD8\xFF")) return QStringLiteral("image/jpeg");
  if (bytes.startsWith("\x89PNG\r\n\x1A\n")) return QStringLiteral("image/png");
  if (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a")) return QStringLiteral("image/gif");
  if (bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WEBP") return QStringLiteral("image/webp");
  return std::nullopt;
}

// MP4 and QuickTime files open with a box whose type is "ftyp".
bool isIsoMedia(const QByteArray& bytes) { return bytes.mid(4, 4) == "ftyp"; }

async::Task<> finish(docdb::Database& trusted, AttachmentTarget target, Finished finished) {
  const docdb::DocumentReference message = trusted.doc(target.messagePath);
  async::Task<docdb::DocumentSnapshot> reading = message.get();
  const docdb::DocumentSnapshot snapshot = co_await reading;
  if (!snapshot.exists()) co_return;  // deleted meanwhile: the file stays unreferenced
  Message stored = core::fromData<Message>(snapshot.data(), snapshot.id());
  for (MessageAttachment& attachment : stored.attachments) {
    if (attachment.id != target.attachmentId) continue;
    attachment.url = finished.url;
    attachment.sizeBytes = finished.sizeBytes;
    attachment.contentType = finished.contentType;
    attachment.status = finished.status;
  }
  docdb::FieldUpdates attachments{{docdb::FieldPath(QStringLiteral("attachments")),
                                   core::records::ValueCodec<QList<MessageAttachment>>::encode(stored.attachments)}};
  co_await message.update(std::move(attachments));
}

}  // namespace

// The uploads granted and not landed yet, by the stored file's name.
class AttachmentUploads {
 public:
  QHash<QString, AttachmentTarget> pending;
};

AttachmentCallables::AttachmentCallables(BackendServices& services)
    : m_services(services), m_uploads(std::make_shared<AttachmentUploads>()) {
  std::weak_ptr<AttachmentUploads> uploads = m_uploads;
  BackendServices* backend = &services;
  services.files.addStoredHandler([uploads, backend](const files::UploadTicket& ticket, const QByteArray& body) {
    const std::shared_ptr<AttachmentUploads> alive = uploads.lock();
    if (!alive || !alive->pending.contains(ticket.fileName)) return;
    const AttachmentTarget target = alive->pending.take(ticket.fileName);
    const bool video = ticket.contentType.startsWith(QLatin1String("video/"));
    Finished finished{.url = files::FileServer::fileReference(ticket.fileName),
                      .sizeBytes = body.size(),
                      .contentType = ticket.contentType,
                      .status = video && !isIsoMedia(body) ? AttachmentStatus::failed : AttachmentStatus::ready};
    if (finished.status == AttachmentStatus::failed) finished.url.reset();
    async::spawn(finish(backend->database, target, std::move(finished)), QStringLiteral("chat attachment"));
  });
}

AttachmentCallables::~AttachmentCallables() = default;

async::Task<QVariantMap> AttachmentCallables::createFileUploadUrl(CallableRequest request) {
  const QString uid = requireSignedIn(request).uid;
  const QString contentType = fileContentType(request.data);
  requireFileName(request.data);
  async::Task<AttachmentTarget> checking =
      requireUploading(m_services.database, uid, request.data, AttachmentType::file);
  const AttachmentTarget target = co_await checking;
  const files::UploadTicket ticket = m_services.files.grantUpload(contentType, kMaxChatFileBytes);
  m_uploads->pending.insert(ticket.fileName, target);
  co_return QVariantMap{{QStringLiteral("uploadUrl"), m_services.fileServer.uploadUrl(ticket).toString()},
                        {QStringLiteral("stagingPath"), ticket.fileName}};
}

async::Task<QVariantMap> AttachmentCallables::createVideoUploadUrl(CallableRequest request) {
  const QString uid = requireSignedIn(request).uid;
  async::Task<AttachmentTarget> checking =
      requireUploading(m_services.database, uid, request.data, AttachmentType::video);
  const AttachmentTarget target = co_await checking;
  const files::UploadTicket ticket = m_services.files.grantUpload(QStringLiteral("video/mp4"), kMaxChatVideoBytes);
  m_uploads->pending.insert(ticket.fileName, target);
  co_return QVariantMap{{QStringLiteral("uploadUrl"), m_services.fileServer.uploadUrl(ticket).toString()},
                        {QStringLiteral("stagingPath"), ticket.fileName}};
}

async::Task<QVariantMap> AttachmentCallables::finalizeImage(CallableRequest request) {
  const QString uid = requireSignedIn(request).uid;
  const QString base64 = requireString(request.data, QStringLiteral("imageBase64"));
  // Base64 takes four characters for three bytes: a longer text cannot fit.
  if (base64.size() > (kMaxChatPhotoBytes + 2) / 3 * 4)
    refuse("invalid-argument", QStringLiteral("Photos must be under 15MB."));
  const std::optional<QByteArray> bytes = teams::decodeStrictBase64(base64);
  if (!bytes) refuse("invalid-argument", QStringLiteral("imageBase64 must be standard Base64."));
  const std::optional<QString> type = imageTypeOf(*bytes);
  if (!type) refuse("invalid-argument", QStringLiteral("That photo could not be read."));
  async::Task<AttachmentTarget> checking =
      requireUploading(m_services.database, uid, request.data, AttachmentType::image);
  const AttachmentTarget target = co_await checking;
  const QString name = m_services.files.store(*bytes, *type);
  const QString url = files::FileServer::fileReference(name);
  async::Task<> finishing =
      finish(m_services.database, target, Finished{.url = url, .sizeBytes = bytes->size(), .contentType = *type});
  co_await finishing;
  co_return QVariantMap{{QStringLiteral("url"), url}};
}

}  // namespace qv::backend::chat
