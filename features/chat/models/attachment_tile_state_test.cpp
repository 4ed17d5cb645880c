// How an attachment's tile looks for each stored state and upload entry.
#include <gtest/gtest.h>

#include "features/chat/models/attachment_tile_state.h"

namespace qv::chat {
namespace {

using Look = AttachmentTileState::Look;
using Tap = AttachmentTileState::Tap;

// The size is exactly 1024 × 1024 bytes, which is why a ready file is expected to read "1.0 MB".
// Only the file type gets a name, and a missing address is an empty optional, not an empty string.
MessageAttachment attachmentOf(AttachmentType type, AttachmentStatus status, bool withUrl) {
  return MessageAttachment{
      .id = "a1",
      .type = type,
      .url = withUrl ? std::optional<QString>("https://files.example/a1") : std::nullopt,
      .status = status,
      .sizeBytes = 1'048'576,
      .fileName = type == AttachmentType::file ? std::optional<QString>("Rota.pdf") : std::nullopt};
}

// Each row pairs a stored status with an optional upload entry, to show which of the two decides a
// field. With the status still uploading, an entry of {0.2, true} already gives a failed tile with
// a retry tap; a stored failed status gives the same with no entry at all.
TEST(AttachmentTileStateTest, PicturesAndPlaceholdersFollowTheStatusAndTheUpload) {
  struct Case {
    const char* what;
    AttachmentType type;
    AttachmentStatus status;
    bool withUrl;
    std::optional<UploadSeen> upload;
    Look look;
    bool failed;
    // Empty when no share is to be shown: an entry at exactly 0 and a failed one at 0.2 both
    // expect none, while 0.4 expects 0.4.
    std::optional<double> progress;
    QString line;
    Tap tap;
  };
  // A picture needs the ready status and an address together, so a ready image without one stays a
  // placeholder. Files keep their own look in every state. In the last row a failed entry meets a
  // ready file: the entry decides the flag and the line, the stored status decides the tap.
  const std::vector<Case> cases{
      {"ready photo",
       AttachmentType::image,
       AttachmentStatus::ready,
       true,
       {},
       Look::picture,
       false,
       {},
       "",
       Tap::openViewer},
      {"ready without address",
       AttachmentType::image,
       AttachmentStatus::ready,
       false,
       {},
       Look::placeholder,
       false,
       {},
       "Uploading…",
       Tap::nothing},
      {"spinning at 0",
       AttachmentType::video,
       AttachmentStatus::uploading,
       false,
       UploadSeen{0, false},
       Look::placeholder,
       false,
       {},
       "Uploading…",
       Tap::nothing},
      {"a 40% ring", AttachmentType::video, AttachmentStatus::uploading, false, UploadSeen{0.4, false},
       Look::placeholder, false, 0.4, "Uploading…", Tap::nothing},
      {"processing",
       AttachmentType::video,
       AttachmentStatus::processing,
       false,
       {},
       Look::placeholder,
       false,
       {},
       "Processing…",
       Tap::nothing},
      {"failed here",
       AttachmentType::image,
       AttachmentStatus::uploading,
       false,
       UploadSeen{0.2, true},
       Look::placeholder,
       true,
       {},
       "",
       Tap::retry},
      {"failed elsewhere",
       AttachmentType::image,
       AttachmentStatus::failed,
       false,
       {},
       Look::placeholder,
       true,
       {},
       "",
       Tap::retry},
      {"file uploading", AttachmentType::file, AttachmentStatus::uploading, false, UploadSeen{0.5, false}, Look::file,
       false, 0.5, "Uploading…", Tap::nothing},
      {"file ready",
       AttachmentType::file,
       AttachmentStatus::ready,
       true,
       {},
       Look::file,
       false,
       {},
       "1.0 MB",
       Tap::openExternally},
      {"file failed, entry gone",
       AttachmentType::file,
       AttachmentStatus::failed,
       false,
       {},
       Look::file,
       true,
       {},
       "Tap to retry",
       Tap::retry},
      {"ready wins the tap",
       AttachmentType::file,
       AttachmentStatus::ready,
       true,
       UploadSeen{1, true},
       Look::file,
       true,
       {},
       "Tap to retry",
       Tap::openExternally},
  };
  for (const Case& c : cases) {
    const AttachmentTileState tile = attachmentTileState(attachmentOf(c.type, c.status, c.withUrl), c.upload);
    EXPECT_EQ(tile.look, c.look) << c.what;
    EXPECT_EQ(tile.failed, c.failed) << c.what;
    // Compares the optionals whole, so no progress and a progress of 0.0 count as different.
    EXPECT_EQ(tile.progress, c.progress) << c.what;
    EXPECT_EQ(tile.line, c.line) << c.what;
    EXPECT_EQ(tile.tap, c.tap) << c.what;
  }
}

TEST(AttachmentTileStateTest, AVideoShowsItsThumbnailOrElseItsOwnAddressWithAPlayMark) {
  // Kept mutable so that the same video is read twice: without a thumbnail its own address is the
  // picture, and once a thumbnail is set that one takes over.
  MessageAttachment video = attachmentOf(AttachmentType::video, AttachmentStatus::ready, true);
  EXPECT_EQ(attachmentTileState(video, {}).pictureUrl, "https://files.example/a1");
  EXPECT_TRUE(attachmentTileState(video, {}).playMark);
  video.thumbnailUrl = "https://files.example/poster";
  EXPECT_EQ(attachmentTileState(video, {}).pictureUrl, "https://files.example/poster");
  MessageAttachment file = attachmentOf(AttachmentType::file, AttachmentStatus::ready, true);
  // With the name and the size both gone, the title falls back to a fixed word and the line stays
  // empty instead of showing a zero size.
  file.fileName.reset();
  file.sizeBytes.reset();
  EXPECT_EQ(attachmentTileState(file, {}).title, "File");
  EXPECT_EQ(attachmentTileState(file, {}).line, "") << "unknown size";
}

}  // namespace
}  // namespace qv::chat
