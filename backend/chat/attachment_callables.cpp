/*
 * Takes the files of chat messages from upload to a finished attachment. Each callable first
 * checks that the caller sent the message and that the attachment still waits for an upload of
 * that type. Files and videos then get an upload ticket, remembered in AttachmentUploads until the
 * stored handler matches the landed file to its target; images arrive inside the call and are
 * stored at once. Both ways end in finish, which writes the result into the message.
 */
#include "backend/chat/attachment_callables.h"

#include <QHash>
#include <QRegularExpression>

#include "backend/chat/chat_documents.h"
#include "backend/core/caller_checks.h"
#include "backend/core/local_backend.h"
#include "backend/core/request_fields.h"
#include "backend/core/send_limits.h"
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
#include "platform/async/clock.h"
#include "platform/docdb/database.h"
#include "platform/docdb/transaction.h"
#include "platform/functions/functions_exception.h"

namespace qv::backend::chat {

// The message an upload belongs to, and which of its attachments.
struct AttachmentTarget {
  // The full document path, so that finish can open the message without knowing its thread.
  QString messagePath;
  QString attachmentId;
};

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

// What the stored upload makes of the attachment.
struct Finished {
  std::optional<QString> url;
  std::optional<qint64> sizeBytes;
  std::optional<QString> contentType;
  // Ready unless set otherwise; finalizeImage relies on this default.
  AttachmentStatus status = AttachmentStatus::ready;
};

// The caller's own message in the thread, holding the attachment still
// uploading with this type.
async::Task<AttachmentTarget> requireUploading(docdb::Database& trusted, QString uid, QVariantMap data,
                                               AttachmentType type) {
  // The ids are read from the request before the first lookup, so malformed input is refused
  // without touching the database.
  const MessageThread thread = requestThread(data);
  const QString messageId = requireDocumentId(data, QStringLiteral("messageId"));
  const QString attachmentId = requireString(data, QStringLiteral("attachmentId"));
  async::Task<bool> checking = belongsToThread(trusted, thread, uid);
  // Membership is checked before the message is read, so an outsider gets the same answer whether
  // or not the message exists.
  if (!co_await checking) refuse("permission-denied", QStringLiteral("You are not part of this conversation."));
  const docdb::DocumentReference message = trusted.collection(thread.messagesPath()).doc(messageId);
  async::Task<docdb::DocumentSnapshot> reading = message.get();
  const docdb::DocumentSnapshot snapshot = co_await reading;
  if (!snapshot.exists()) refuse("not-found", QStringLiteral("That message is gone."));
  const Message stored = core::fromData<Message>(snapshot.data(), snapshot.id());
  if (stored.senderUid != uid) refuse("permission-denied", QStringLiteral("Only the sender adds a message's files."));
  for (const MessageAttachment& attachment : stored.attachments) {
    if (attachment.id != attachmentId) continue;
    // The status check stops a finished or failed attachment from being given a new upload, and
    // the type check keeps, say, a video from arriving through the file callable.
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
  // Matches a slash, a backslash or a control character anywhere in the name. The test for ".." is
  // separate and also refuses names like "a..b".
  static const QRegularExpression unsafe(QStringLiteral("[/\\\\\\x00-\\x1f\\x7f]"));
  if (name.size() > qv::chat::kMaxFileNameLength || name.contains(unsafe) || name.contains(QStringLiteral("..")))
    refuse("invalid-argument", QStringLiteral("That file name cannot be used."));
  return name;
}

// A declared type of the form type/subtype, else a plain download.
QString fileContentType(const QVariantMap& data) {
  static const QRegularExpression shape(QStringLiteral("^[a-z0-9][a-z0-9!#$&^_.+-]*/[a-z0-9][a-z0-9!#$&^_.+-]*$"));
  // Parameters are cut off and case is folded before matching: "Text/Plain; charset=utf-8" becomes
  // "text/plain", while "pdf" has no subtype and falls back to application/octet-stream.
  const QString declared = requireString(data, QStringLiteral("contentType")).section(u';', 0, 0).trimmed().toLower();
  return shape.match(declared).hasMatch() ? declared : QStringLiteral("application/octet-stream");
}

// Goes by the leading bytes alone, and none means the photo is refused.
std::optional<QString> imageTypeOf(const QByteArray& bytes) {
  if (bytes.startsWith("\xFF\xD8\xFF")) return QStringLiteral("image/jpeg");
  if (bytes.startsWith("\x89PNG\r\n\x1A\n")) return QStringLiteral("image/png");
  if (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a")) return QStringLiteral("image/gif");
  // A WebP file is a RIFF container: "RIFF" in bytes 0 to 3, a size in bytes 4 to 7, then "WEBP"
  // from byte 8. Other RIFF files share the first four bytes, so both marks are needed.
  if (bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WEBP") return QStringLiteral("image/webp");
  return std::nullopt;
}

// MP4 and QuickTime files open with a box whose type is "ftyp".
bool isIsoMedia(const QByteArray& bytes) { return bytes.mid(4, 4) == "ftyp"; }

// In a transaction: the finishes of two attachments of one message, landing
// at once, both stay.
async::Task<> finish(docdb::Database& trusted, AttachmentTarget target, Finished finished) {
  const docdb::DocumentReference message = trusted.doc(target.messagePath);
  std::function<async::Task<bool>(docdb::Transaction&)> body =
      [message, target, finished](docdb::Transaction& transaction) -> async::Task<bool> {
    async::Task<docdb::DocumentSnapshot> reading = transaction.get(message);
    // The message is read again inside the transaction, because it may have changed since the
    // upload was granted.
    const docdb::DocumentSnapshot snapshot = co_await reading;
    if (!snapshot.exists()) co_return false;  // deleted meanwhile: the file stays unreferenced
    Message stored = core::fromData<Message>(snapshot.data(), snapshot.id());
    for (MessageAttachment& attachment : stored.attachments) {
      if (attachment.id != target.attachmentId) continue;
      // Overwrites all four fields, so an empty url in a failed result also clears whatever was
      // there.
      attachment.url = finished.url;
      attachment.sizeBytes = finished.sizeBytes;
      attachment.contentType = finished.contentType;
      attachment.status = finished.status;
    }
    // The attachments are one field and are written back as a whole list. Without the transaction,
    // a finish working from an older read would put back the old state of its neighbour.
    transaction.update(message, {{docdb::FieldPath(QStringLiteral("attachments")),
                                  core::records::ValueCodec<QList<MessageAttachment>>::encode(stored.attachments)}});
    co_return true;
  };
  async::Task<bool> running = trusted.runTransaction(std::move(body));
  co_await running;
}

// A day's upload tickets for one sender: far more files than a team's chat
// sees from one person.
constexpr int kUploadTicketsPerDay = 200;

}  // namespace

// The uploads granted and not landed yet: one live ticket per attachment,
// a newer one replacing the older; expired ones are swept at each grant.
class AttachmentUploads {
 public:
  // What is kept per ticket: where the file belongs, the token needed to revoke it and when it
  // stops counting.
  struct Granted {
    AttachmentTarget target;
    QString token;
    std::chrono::system_clock::time_point expiresAt;
  };

  // Grants a ticket for the target, revoking the one it held.
  files::UploadTicket grant(files::FileStore& files, const AttachmentTarget& target, const QString& contentType,
                            qint64 maxBytes, std::chrono::system_clock::time_point now) {
    // Sweeping first means a ticket that has already expired is forgotten here and not revoked
    // below.
    sweep(now);
    const QString key = target.messagePath + QLatin1Char('#') + target.attachmentId;
    // Asking again for the same attachment replaces its ticket, so an upload under the older file
    // name no longer finds a target.
    if (const auto held = m_byAttachment.constFind(key); held != m_byAttachment.constEnd()) {
      files.revokeUpload(m_pending.value(*held).token);
      m_pending.remove(*held);
    }
    const files::UploadTicket ticket = files.grantUpload(contentType, maxBytes);
    // Both maps change together in grant, take and sweep. An entry left in only one would make a
    // later grant look up a ticket that is gone.
    m_pending.insert(ticket.fileName, Granted{target, ticket.token, ticket.expiresAt});
    m_byAttachment.insert(key, ticket.fileName);
    return ticket;
  }
  // The target of a stored upload, none when it is not one of ours.
  std::optional<AttachmentTarget> take(const QString& fileName) {
    const auto found = m_pending.constFind(fileName);
    if (found == m_pending.constEnd()) return std::nullopt;
    // Copied before the erase, since found points into the map. Taking removes the entry, so a
    // file name yields its target once.
    const AttachmentTarget target = found->target;
    m_byAttachment.remove(target.messagePath + QLatin1Char('#') + target.attachmentId);
    m_pending.erase(found);
    return target;
  }
  qsizetype pendingCount() const { return m_pending.size(); }

 private:
  void sweep(std::chrono::system_clock::time_point now) {
    for (auto it = m_pending.begin(); it != m_pending.end();) {
      // A ticket counts as expired from the very moment of expiresAt.
      if (now < it->expiresAt) {
        ++it;
        continue;
      }
      m_byAttachment.remove(it->target.messagePath + QLatin1Char('#') + it->target.attachmentId);
      // erase returns the next entry, which is why the loop header does not advance the iterator
      // itself.
      it = m_pending.erase(it);
    }
  }

  QHash<QString, Granted> m_pending;       // by the stored file's name
  QHash<QString, QString> m_byAttachment;  // message path # attachment id to file name
};

AttachmentCallables::AttachmentCallables(BackendServices& services)
    : m_services(services), m_uploads(std::make_shared<AttachmentUploads>()) {
  // The handler holds only a weak reference: registered with the file store, it would otherwise
  // keep the uploads alive after this object is gone. Once they are gone it returns before it
  // touches the backend pointer.
  std::weak_ptr<AttachmentUploads> uploads = m_uploads;
  BackendServices* backend = &services;
  services.files.addStoredHandler([uploads, backend](const files::UploadTicket& ticket, const QByteArray& body) {
    const std::shared_ptr<AttachmentUploads> alive = uploads.lock();
    if (!alive) return;
    const std::optional<AttachmentTarget> taken = alive->take(ticket.fileName);
    // The store reports files that were not granted here too; those have no target and are
    // ignored.
    if (!taken) return;
    const AttachmentTarget target = *taken;
    // Decided by the type fixed in the ticket, not by the attachment, and only such uploads are
    // checked for the "ftyp" mark.
    const bool video = ticket.contentType.startsWith(QLatin1String("video/"));
    Finished finished{.url = files::FileServer::fileReference(ticket.fileName),
                      .sizeBytes = body.size(),
                      .contentType = ticket.contentType,
                      .status = video && !isIsoMedia(body) ? AttachmentStatus::failed : AttachmentStatus::ready};
    // A failed upload keeps its size and type on the attachment but offers no link to the file.
    if (finished.status == AttachmentStatus::failed) finished.url.reset();
    // The handler is not a coroutine and cannot wait, so the database write runs on as a task of
    // its own.
    async::spawn(finish(backend->database, target, std::move(finished)), QStringLiteral("chat attachment"));
  });
}

AttachmentCallables::~AttachmentCallables() = default;

files::UploadTicket AttachmentCallables::grantUpload(const QString& uid, const AttachmentTarget& target,
                                                     const QString& contentType, qint64 maxBytes) {
  // Counted per sender and before the grant, so a caller over the limit is refused without losing
  // the ticket the attachment already holds.
  m_services.limits.require({{QStringLiteral("upload-ticket:") + uid, kUploadTicketsPerDay, send_limits::kDay}},
                            QStringLiteral("You've sent a lot of files today. Try again tomorrow."));
  return m_uploads->grant(m_services.files, target, contentType, maxBytes, m_services.clock.now());
}

qsizetype AttachmentCallables::pendingUploadCount() const { return m_uploads->pendingCount(); }

async::Task<QVariantMap> AttachmentCallables::createFileUploadUrl(CallableRequest request) {
  const QString uid = requireSignedIn(request).uid;
  const QString contentType = fileContentType(request.data);
  // Called only for its checks: a bad name throws, and a good one is not used further here.
  requireFileName(request.data);
  async::Task<AttachmentTarget> checking =
      requireUploading(m_services.database, uid, request.data, AttachmentType::file);
  const AttachmentTarget target = co_await checking;
  // Granted only after requireUploading has passed, so a refused request uses up none of the day's
  // tickets.
  const files::UploadTicket ticket = grantUpload(uid, target, contentType, kMaxChatFileBytes);
  // The ticket's file name is returned as stagingPath; the same name is the key under which the
  // stored handler finds the target.
  co_return QVariantMap{{QStringLiteral("uploadUrl"), m_services.fileServer.uploadUrl(ticket).toString()},
                        {QStringLiteral("stagingPath"), ticket.fileName}};
}

async::Task<QVariantMap> AttachmentCallables::createVideoUploadUrl(CallableRequest request) {
  const QString uid = requireSignedIn(request).uid;
  async::Task<AttachmentTarget> checking =
      requireUploading(m_services.database, uid, request.data, AttachmentType::video);
  const AttachmentTarget target = co_await checking;
  // The type is fixed and not read from the request. Its "video/" prefix is what makes the stored
  // handler check the landed bytes.
  const files::UploadTicket ticket = grantUpload(uid, target, QStringLiteral("video/mp4"), kMaxChatVideoBytes);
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
  // The type comes from the decoded bytes; whatever type the request may claim is not read.
  const std::optional<QString> type = imageTypeOf(*bytes);
  if (!type) refuse("invalid-argument", QStringLiteral("That photo could not be read."));
  async::Task<AttachmentTarget> checking =
      requireUploading(m_services.database, uid, request.data, AttachmentType::image);
  const AttachmentTarget target = co_await checking;
  // Stored only once the target has been checked, so a refused call leaves no file behind.
  const QString name = m_services.files.store(*bytes, *type);
  const QString url = files::FileServer::fileReference(name);
  // No ticket is involved, so the call finishes the attachment itself and waits for the write
  // before it returns the url.
  async::Task<> finishing =
      finish(m_services.database, target, Finished{.url = url, .sizeBytes = bytes->size(), .contentType = *type});
  co_await finishing;
  co_return QVariantMap{{QStringLiteral("url"), url}};
}

}  // namespace qv::backend::chat
