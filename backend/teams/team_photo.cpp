/*
 * Runs the cheap checks first: text length, then Base64 decoding, decoded size and signature; the
 * first to fail refuses the upload.
 */
#include "backend/teams/team_photo.h"

#include <optional>

#include "backend/teams/request_values.h"
#include "backend/teams/strict_base64.h"

namespace qv::backend::teams {

namespace {

// Four characters for each started group of three bytes: 4194304 bytes make 1398102 groups, so
// 5592408 characters.
constexpr qsizetype kMaxBase64Length = (kMaxTeamPhotoBytes + 2) / 3 * 4;
// Start of image, then the first marker.
const QByteArray kJpegSignature = QByteArrayLiteral("\xFF\xD8\xFF");

}  // namespace

QByteArray checkedTeamPhoto(const QString& base64) {
  if (base64.size() > kMaxBase64Length) refuseArgument(QStringLiteral("The photo is too large; the limit is 4 MB."));
  const std::optional<QByteArray> bytes = decodeStrictBase64(base64);
  if (!bytes) refuseArgument(QStringLiteral("imageBase64 must be standard Base64."));
  // Unpadded text at the length limit decodes to 4194306 bytes, two over the cap.
  if (bytes->size() > kMaxTeamPhotoBytes) refuseArgument(QStringLiteral("The photo is too large; the limit is 4 MB."));
  if (!bytes->startsWith(kJpegSignature)) refuseArgument(QStringLiteral("The photo must be a JPEG image."));
  return *bytes;
}

}  // namespace qv::backend::teams
