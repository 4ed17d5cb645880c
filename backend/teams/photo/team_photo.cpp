/*
 * Turns Base64 text into JPEG bytes or the reason for refusing it. Text that is too long is turned
 * away before any decoding.
 */
#include "backend/teams/photo/team_photo.h"

#include "backend/teams/photo/strict_base64.h"

namespace qv::backend::teams {

namespace {

// Base64 writes 4 characters for each started group of 3 bytes: a limit of 10 bytes would give (10
// + 2) / 3 * 4 = 16.
constexpr qsizetype kMaxBase64Length = (kMaxTeamPhotoBytes + 2) / 3 * 4;
// Start of image, then the first marker.
const QByteArray kJpegSignature = QByteArrayLiteral("\xFF\xD8\xFF");

TeamPhoto refused(TeamPhotoProblem problem) { return TeamPhoto{.jpeg = {}, .problem = problem}; }

}  // namespace

TeamPhoto decodeTeamPhoto(const QString& base64) {
  if (base64.size() > kMaxBase64Length) return refused(TeamPhotoProblem::tooLarge);
  std::optional<QByteArray> bytes = decodeStrictBase64(base64);
  if (!bytes) return refused(TeamPhotoProblem::notBase64);
  // The text limit is rounded up, so 16 characters could still hold 12 bytes; the exact size is
  // known only now.
  if (bytes->size() > kMaxTeamPhotoBytes) return refused(TeamPhotoProblem::tooLarge);
  if (!bytes->startsWith(kJpegSignature)) return refused(TeamPhotoProblem::notJpeg);
  return TeamPhoto{.jpeg = std::move(*bytes), .problem = std::nullopt};
}

}  // namespace qv::backend::teams
