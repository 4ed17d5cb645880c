#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

#include "features/chat/models/attachment_choice.h"
#include "features/chat/models/message_thread.h"
#include "platform/async/task.h"
#include "platform/state/notifier.h"
#include "platform/state/providers.h"

namespace qv::chat {

// What the user picked to send.
struct AttachmentSource {
  enum class Kind { pickedFile, video, image };
  Kind kind = Kind::pickedFile;
  QString path;      // the local file
  QString fileName;  // as the picker names it (files)
};

// What a picked file is sent as: a video when recorded or named as one, a
// photo otherwise from the camera or the library, else a file.
AttachmentSource attachmentSourceFor(AttachmentChoice choice, const QString& path);

// Sends attachments into one thread: each is checked against its limit on
// the bytes actually read (an AttachmentError in the state, nothing written),
// posted as a message first with its entry uploading, then uploaded through
// the device's upload registry, whose failures stay there for a retry.
class ChatAttachmentController : public platform::state::ActionController {
 public:
  explicit ChatAttachmentController(MessageThread thread) : m_thread(std::move(thread)) {}

  // Picks the file of the user's choice (chatAttachmentPickersProvider) and
  // sends it; a cancelled pick sends nothing.
  platform::async::Task<> pickAndSend(AttachmentChoice choice, QString senderName);
  platform::async::Task<> sendAttachment(AttachmentSource source, QString senderName);

 private:
  MessageThread m_thread;
};

// The seams of sending, which tests replace: the JPEG re-encoding of a photo
// (none: send its own bytes), the length of a video in seconds (none:
// unknown), and the origin the upload addresses must be on (the file
// store's, as it moves).
using PhotoCompressor = std::function<std::optional<QByteArray>(const QByteArray& photo)>;
using VideoDurationProbe = std::function<platform::async::Task<std::optional<double>>(QString path)>;
extern const platform::state::Provider<PhotoCompressor> photoCompressorProvider;
extern const platform::state::Provider<VideoDurationProbe> videoDurationProbeProvider;
extern const platform::state::Provider<QUrl> chatUploadOriginProvider;

// Printed "chatAttachmentProvider(" + the thread's printed form + ")".
extern const platform::state::NotifierProvider<ChatAttachmentController>::Family<MessageThread> chatAttachmentProvider;

}  // namespace qv::chat
