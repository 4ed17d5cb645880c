#pragma once

#include <QByteArray>
#include <QString>

namespace qv::backend::teams {

// The largest team photo stored. The app sends a picked image scaled to at
// most 1024 x 1024 pixels, far below this.
inline constexpr qsizetype kMaxTeamPhotoBytes = 4 * 1024 * 1024;

// The JPEG bytes of an uploaded team photo: strict standard Base64 of at
// most kMaxTeamPhotoBytes that start with the JPEG signature. Anything else
// fails with FunctionsException "invalid-argument"; text too long for the
// cap is refused before it is decoded.
QByteArray checkedTeamPhoto(const QString& base64);

}  // namespace qv::backend::teams
