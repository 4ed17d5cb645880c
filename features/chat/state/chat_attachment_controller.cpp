/*
 * Sends one file, photo or video to a thread. Both controller methods collect what the send needs
 * into a SendPlan before their first await, then run `send` as the controller's action. `send`
 * reads and checks the bytes, posts a message whose attachment is marked uploading, and hands the
 * registry a closure that does the upload. The order matters: a file refused by a limit leaves no
 * message behind, and the upload calls need the id of the posted message.
 */
#include "features/chat/state/chat_attachment_controller.h"

#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QUuid>
#include <algorithm>
#include <memory>

#include "backend/core/local_backend.h"
#include "backend/files/file_server.h"
#include "core/backend/backend_app.h"
#include "core/backend/backend_providers.h"
#include "core/ui/video/video_probe.h"
#include "features/accounts/state/account_providers.h"
#include "features/accounts/state/auth_state_providers.h"
#include "features/accounts/state/clock_time.h"
#include "features/chat/data/chat_media_repository.h"
#include "features/chat/models/attachment_files.h"
#include "features/chat/state/attachment_pickers.h"
#include "features/chat/state/chat_attachment_uploads.h"
#include "features/chat/state/chat_repository_providers.h"
#include "platform/device/photo_compression.h"
#include "platform/remote/websocket_channel.h"

namespace qv::chat {

namespace {

namespace async = platform::async;
namespace state = platform::state;
using Kind = AttachmentSource::Kind;

// Everything one send needs, read from the container before it starts.
struct SendPlan {
  MessageThread thread;
  // Left at its default by readPlan; the controller methods set it before the plan is sent.
  AttachmentSource source;
  QString senderName;
  // None when nobody is signed in, which postAttachmentMessage refuses.
  std::optional<QString> uid;
  // Becomes the message's createdAt. It is read with the rest of the plan, so before a file panel
  // opens.
  core::DateTime now;
  MessageRepository messages;
  ChatMediaRepository media;
  PhotoCompressor compress;
  VideoDurationProbe probe;
  QUrl origin;
  // A shared hold, which keeps the registry alive until the send is done.
  std::shared_ptr<ChatAttachmentUploads> uploads;
};

// What an upload keeps for its runs and retries. The registry holds the
// upload, so the upload holds the registry only weakly.
struct UploadPlan {
  MessageThread thread;
  ChatMediaRepository media;
  QUrl origin;
  std::weak_ptr<ChatAttachmentUploads> uploads;
  // Read by uploadFile alone; photos and videos go up without a name.
  QString fileName;
};

// The file's bytes, at most `limit` + 1 of them, so a file past its limit
// is known as such without reading it all; none when it cannot be read.
std::optional<QByteArray> readUpTo(const QString& path, qint64 limit) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  QByteArray bytes;
  char chunk[64 * 1024];
  // With a limit of 100, a file of 500 bytes is asked for min(65536, 101) = 101 bytes, and 101
  // ends the loop. A file of 40 gives 40, then a read of 0 ends it. The caller's size check then
  // sees 101, one too many, or the true size.
  while (bytes.size() <= limit) {
    const qint64 read = file.read(chunk, std::min<qint64>(sizeof chunk, limit + 1 - bytes.size()));
    // A failure midway drops the bytes already read, so a cut-off file is never taken for a whole
    // one.
    if (read < 0) return std::nullopt;
    if (read == 0) break;
    bytes.append(chunk, read);
  }
  return bytes;
}

// A file the user picked: one that cannot be read has no valid size.
QByteArray readPickedFile(const QString& path) {
  std::optional<QByteArray> bytes = readUpTo(path, kMaxFileBytes);
  if (!bytes) throw AttachmentError(QStringLiteral("Files must have a valid size."));
  return *bytes;
}

// A photo or video: one that cannot be read is a failure, not a refusal.
QByteArray readMedia(const QString& path, qint64 limit) {
  std::optional<QByteArray> bytes = readUpTo(path, limit);
  if (!bytes) throw AttachmentReadError(QStringLiteral("That file couldn't be read."));
  return *bytes;
}

// Takes its arguments by value, as do the upload coroutines below: they are copied into the
// coroutine's frame and stay valid across the awaits, whatever the caller does.
async::Task<> putBytes(std::weak_ptr<ChatAttachmentUploads> uploads, QUrl origin, UploadTarget target, QString id,
                       QByteArray bytes, QString contentType) {
  // Lives in this frame, so it must be awaited here: returning the task instead would destroy the
  // manager while the transfer still uses it.
  QNetworkAccessManager network;
  // Holds the registry weakly too; once the registry is gone, progress reports are dropped and the
  // transfer itself is not affected.
  UploadProgress progress = [uploads, id](qint64 sent, qint64 total) {
    if (const std::shared_ptr<ChatAttachmentUploads> registry = uploads.lock()) registry->progress(id, sent, total);
  };
  async::Task<> putting = putUpload(network, target.uploadUrl, origin, bytes, contentType, std::move(progress));
  co_await putting;
}

// Asks for a new upload target on each run, so a retry doesn't depend on the target of an earlier
// one.
async::Task<> uploadFile(UploadPlan plan, QString messageId, QString id, QByteArray bytes, QString contentType) {
  async::Task<UploadTarget> asking =
      plan.media.createFileUploadUrl(plan.thread, messageId, id, contentType, plan.fileName);
  const UploadTarget target = co_await asking;
  async::Task<> putting = putBytes(plan.uploads, plan.origin, target, id, bytes, contentType);
  co_await putting;
}

async::Task<> uploadVideo(UploadPlan plan, QString messageId, QString id, QByteArray bytes) {
  async::Task<UploadTarget> asking = plan.media.createVideoUploadUrl(plan.thread, messageId, id);
  const UploadTarget target = co_await asking;
  async::Task<> putting = putBytes(plan.uploads, plan.origin, target, id, bytes, QStringLiteral("video/mp4"));
  co_await putting;
}

// The bytes go with the call itself: there is no upload target to ask for, and no progress is
// reported.
async::Task<> uploadImage(UploadPlan plan, QString messageId, QString id, QByteArray jpeg) {
  async::Task<QString> finalizing = plan.media.finalizeImage(plan.thread, messageId, id, jpeg);
  co_await finalizing;
}

// Takes the plan by reference, so the caller must keep it alive until the task is done. `send`
// does, as it awaits the task with the plan in its own frame.
async::Task<QString> postAttachmentMessage(const SendPlan& plan, MessageAttachment attachment) {
  if (!plan.uid) throw AttachmentError(QStringLiteral("Sign in to send attachments"));
  Message message{.senderUid = *plan.uid, .senderName = plan.senderName, .text = QString(), .createdAt = plan.now};
  message.attachments = {std::move(attachment)};
  async::Task<QString> adding = plan.messages.addMessage(plan.thread, message);
  co_return co_await adding;
}

// The limits first, on the bytes read; then the message; then the upload,
// whose failures the registry keeps.
async::Task<> send(SendPlan plan) {
  // Made here, before anything is posted, because the same id names the attachment in the message,
  // the upload calls and the registry's entry.
  const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
  const UploadPlan later{plan.thread, plan.media, plan.origin, plan.uploads, plan.source.fileName};
  MessageAttachment attachment{.id = id, .status = AttachmentStatus::uploading};
  ChatAttachmentUploads::Upload upload;
  if (plan.source.kind == Kind::pickedFile) {
    const QByteArray bytes = readPickedFile(plan.source.path);
    // A file past the limit arrives as limit + 1 bytes, enough for this check to refuse it before
    // the message is posted.
    checkFileSize(bytes.size());
    const QString contentType = attachmentContentType(plan.source.fileName);
    attachment.type = AttachmentType::file;
    attachment.fileName = plan.source.fileName;
    async::Task<QString> posting = postAttachmentMessage(plan, attachment);
    const QString messageId = co_await posting;
    // Captures copies, so the closure can outlive this send. Each call starts a new task with the
    // same message and attachment ids, so running it again posts no second message. Copying the
    // QByteArray shares its data instead of duplicating it.
    upload = [later, messageId, id, bytes, contentType] {
      return uploadFile(later, messageId, id, bytes, contentType);
    };
  } else if (plan.source.kind == Kind::video) {
    const QByteArray bytes = readMedia(plan.source.path, kMaxVideoBytes);
    // Size alone first, so that a video that is too large is refused without the wait for the
    // probe. The second check adds the duration, once it is known.
    checkVideo(bytes.size(), std::nullopt);
    async::Task<std::optional<double>> probing = plan.probe(plan.source.path);
    const std::optional<double> duration = co_await probing;
    checkVideo(bytes.size(), duration);
    attachment.type = AttachmentType::video;
    async::Task<QString> posting = postAttachmentMessage(plan, attachment);
    const QString messageId = co_await posting;
    upload = [later, messageId, id, bytes] { return uploadVideo(later, messageId, id, bytes); };
  } else {
    const QByteArray bytes = readMedia(plan.source.path, kMaxPhotoBytes);
    // The limit applies to the photo as picked, not to the smaller or larger JPEG made from it
    // below.
    checkPhotoSize(bytes.size());
    // A photo the compressor cannot read goes as its own bytes.
    const QByteArray jpeg = plan.compress(bytes).value_or(bytes);
    attachment.type = AttachmentType::image;
    async::Task<QString> posting = postAttachmentMessage(plan, attachment);
    const QString messageId = co_await posting;
    upload = [later, messageId, id, jpeg] { return uploadImage(later, messageId, id, jpeg); };
  }
  // Awaited, so the send lasts as long as this run of the upload.
  async::Task<> uploading = plan.uploads->runUpload(id, std::move(upload));
  co_await uploading;
}

// The file store's origin as it is now, followed as it moves.
QUrl uploadOrigin(state::Ref& ref) {
  // Watching makes this provider follow the origin; until a value is there, the default app's own
  // is used. A send reads the result once into its plan, so its upload and later runs of it keep
  // that origin.
  const state::AsyncValue<QUrl> origin = ref.watch(core::fileStoreOriginProvider);
  return origin.value() ? *origin.value() : core::BackendApp::defaultApp().fileStoreOrigin();
}

}  // namespace

// The choice alone settles the kind, except for the library, which offers both photos and videos.
// The file name is kept for picked files alone.
AttachmentSource attachmentSourceFor(AttachmentChoice choice, const QString& path) {
  const QString name = QFileInfo(path).fileName();
  switch (choice) {
    case AttachmentChoice::chooseFile: return {.kind = Kind::pickedFile, .path = path, .fileName = name};
    case AttachmentChoice::recordVideo: return {.kind = Kind::video, .path = path};
    case AttachmentChoice::takePhoto: return {.kind = Kind::image, .path = path};
    case AttachmentChoice::chooseMedia: break;
  }
  // Judged by the content type of the name, not by the bytes. Whatever is not a video goes as an
  // image.
  const bool video = attachmentContentType(name).startsWith(QLatin1String("video/"));
  return {.kind = video ? Kind::video : Kind::image, .path = path};
}

namespace {

// Read before any await: the container may be gone when a send resumes.
SendPlan readPlan(state::Ref& ref, MessageThread thread, QString senderName) {
  return SendPlan{.thread = std::move(thread),
                  .senderName = std::move(senderName),
                  .uid = ref.read(accounts::currentUidProvider),
                  .now = accounts::nowOn(*ref.read(accounts::clockProvider)),
                  .messages = ref.read(messageRepositoryProvider),
                  .media = ref.read(chatMediaRepositoryProvider),
                  .compress = ref.read(photoCompressorProvider),
                  .probe = ref.read(videoDurationProbeProvider),
                  .origin = ref.read(chatUploadOriginProvider),
                  .uploads = ref.read(chatAttachmentUploadsProvider.notifier())};
}

async::Task<> sendPlanned(state::ActionController& controller, SendPlan plan) {
  // The closure owns the plan and passes `send` a copy, so the running coroutine doesn't lean on
  // the closure's life.
  std::function<async::Task<>()> action = [plan = std::move(plan)] { return send(plan); };
  async::Task<bool> running = state::runAction(controller, std::move(action));
  co_await running;
}

}  // namespace

async::Task<> ChatAttachmentController::pickAndSend(AttachmentChoice choice, QString senderName) {
  SendPlan plan = readPlan(ref(), m_thread, std::move(senderName));
  AttachmentPickers* pickers = ref().read(chatAttachmentPickersProvider);
  // Held in this frame to the end, as the controller is passed on by reference after the wait for
  // the panel.
  const auto keep = keepSelf();
  async::Task<std::optional<QString>> picking = pickers->pick(choice);
  const std::optional<QString> path = co_await picking;
  // Cancelled: no action has started, so no message is posted and the controller's state is not
  // touched.
  if (!path) co_return;
  plan.source = attachmentSourceFor(choice, *path);
  async::Task<> sending = sendPlanned(*this, std::move(plan));
  co_await sending;
}

async::Task<> ChatAttachmentController::sendAttachment(AttachmentSource source, QString senderName) {
  SendPlan plan = readPlan(ref(), m_thread, std::move(senderName));
  plan.source = std::move(source);
  // Must stay in scope until the await below is over, since the action runs on this controller.
  const auto keep = keepSelf();
  async::Task<> sending = sendPlanned(*this, std::move(plan));
  co_await sending;
}

const state::Provider<PhotoCompressor> photoCompressorProvider("photoCompressorProvider", [](state::Ref&) {
  return PhotoCompressor(&platform::device::compressPhotoToJpeg);
});
// The probe takes a URL while a send has a local path, so the path is turned into a file URL here.
const state::Provider<VideoDurationProbe> videoDurationProbeProvider("videoDurationProbeProvider", [](state::Ref&) {
  return VideoDurationProbe([](QString path) { return core::ui::probeVideoDuration(QUrl::fromLocalFile(path)); });
});
const state::Provider<QUrl> chatUploadOriginProvider("chatUploadOriginProvider", uploadOrigin);
// Keyed by thread, so that each thread has a controller of its own and a send in one doesn't share
// its state with another.
const state::NotifierProvider<ChatAttachmentController>::Family<MessageThread> chatAttachmentProvider(
    "chatAttachmentProvider");

}  // namespace qv::chat
