#pragma once

#include <QByteArray>
#include <optional>

namespace qv::platform::device {

// A photo re-encoded as JPEG for sending: turned upright by its orientation
// tag, scaled down (never up) only as far as both sides stay at least 1600
// pixels, quality 82, no metadata kept. None when the bytes do not read as
// an image or the encoding fails.
std::optional<QByteArray> compressPhotoToJpeg(const QByteArray& bytes);

}  // namespace qv::platform::device
