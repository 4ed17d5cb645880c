#pragma once

#include <QString>
#include <optional>

#include "features/chat/models/message.h"

namespace qv::chat {

// What this device knows of an attachment's upload while it runs here.
struct UploadSeen {
  double progress = 0;
  bool failed = false;
};

// How a tile shows one attachment, from its stored state and this device's
// upload entry (none when the device runs no upload of it).
struct AttachmentTileState {
  enum class Look { picture, placeholder, file };
  enum class Tap { nothing, openViewer, openExternally, retry };

  Look look = Look::placeholder;
  std::optional<QString> pictureUrl;  // a picture: a video's thumbnail, else the address
  bool playMark = false;              // a picture of a video
  bool failed = false;                // shows the retry control ("Retry upload", "Tap to retry")
  std::optional<double> progress;     // a ring of this fraction; none spins
  QString title;                      // a file's name, "File" without one
  QString line;                       // "Uploading…", "Processing…", "Tap to retry", the size or ""
  Tap tap = Tap::nothing;

  bool operator==(const AttachmentTileState&) const = default;
};

AttachmentTileState attachmentTileState(const MessageAttachment& attachment, std::optional<UploadSeen> upload);

}  // namespace qv::chat
