/*
 * Works out what an attachment's tile shows and what a tap does, from the stored attachment and
 * this device's upload entry. Files take a branch of their own, fileTile; photos and videos become
 * a picture once ready, and a placeholder until then. It keeps no state, so equal inputs give
 * equal tiles.
 */
#include "features/chat/models/attachment_tile_state.h"

#include "features/chat/models/attachment_files.h"

namespace qv::chat {

namespace {

const QString kUploading = QStringLiteral("Uploading\u2026");

std::optional<double> ringOf(const std::optional<UploadSeen>& upload) {
  // Zero progress gives none, so the tile spins instead of showing an empty ring.
  return upload && upload->progress > 0 ? std::optional<double>(upload->progress) : std::nullopt;
}

AttachmentTileState fileTile(const MessageAttachment& attachment, const std::optional<UploadSeen>& upload) {
  // Ready also needs an address, as there would be nothing to open without one.
  const bool ready = attachment.status == AttachmentStatus::ready && attachment.url;
  const bool failed = (upload && upload->failed) || attachment.status == AttachmentStatus::failed;
  AttachmentTileState tile{.look = AttachmentTileState::Look::file,
                           .failed = failed,
                           .title = attachment.fileName.value_or(QStringLiteral("File"))};
  if (!ready && !failed) tile.progress = ringOf(upload);
  tile.line = failed ? QStringLiteral("Tap to retry") : ready ? formatFileSize(attachment.sizeBytes) : kUploading;
  // Ready wins over failed.
  tile.tap = ready    ? AttachmentTileState::Tap::openExternally
             : failed ? AttachmentTileState::Tap::retry
                      : AttachmentTileState::Tap::nothing;
  return tile;
}

}  // namespace

AttachmentTileState attachmentTileState(const MessageAttachment& attachment, std::optional<UploadSeen> upload) {
  if (attachment.type == AttachmentType::file) return fileTile(attachment, upload);
  const bool video = attachment.type == AttachmentType::video;
  if (attachment.status == AttachmentStatus::ready && attachment.url) {
    return AttachmentTileState{
        .look = AttachmentTileState::Look::picture,
        .pictureUrl = video && attachment.thumbnailUrl ? attachment.thumbnailUrl : attachment.url,
        .playMark = video,
        .tap = AttachmentTileState::Tap::openViewer};
  }
  AttachmentTileState tile{.look = AttachmentTileState::Look::placeholder};
  // This device's entry outranks the stored status: while a retry runs here, a stored failure is
  // ignored and the tile shows progress.
  tile.failed = upload ? upload->failed : attachment.status == AttachmentStatus::failed;
  if (tile.failed) {
    tile.tap = AttachmentTileState::Tap::retry;
  } else {
    tile.progress = ringOf(upload);
    tile.line = attachment.status == AttachmentStatus::processing ? QStringLiteral("Processing\u2026") : kUploading;
  }
  return tile;
}

}  // namespace qv::chat
