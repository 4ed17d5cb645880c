#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace qv::backend::teams {

// The largest team photo stored. The app sends a picked image scaled to at
// most 1024 x 1024 pixels, far below this.
inline constexpr qsizetype kMaxTeamPhotoBytes = 4 * 1024 * 1024;

enum class TeamPhotoProblem { notBase64, tooLarge, notJpeg };

// An uploaded photo: the JPEG bytes, or what is wrong with the upload.
struct TeamPhoto {
  QByteArray jpeg;  // empty when refused
  std::optional<TeamPhotoProblem> problem;
};

// Strict standard Base64 of at most kMaxTeamPhotoBytes that start with the
// JPEG signature. Text too long for the cap is refused before it is decoded.
TeamPhoto decodeTeamPhoto(const QString& base64);

}  // namespace qv::backend::teams
