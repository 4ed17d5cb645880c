#pragma once

#include <QByteArray>
#include <QSize>

class QImage;

namespace qv::platform::device {

struct JpegImage {
  QByteArray bytes;
  QSize size;
};

// Scales the image down (never up), keeping its proportions, so that it fits
// in maxSize, and encodes it as JPEG at quality (0-100). Transparent parts
// become white. Throws DeviceError "invalid-image" for an empty image.
JpegImage encodeScaledJpeg(const QImage& image, QSize maxSize, int quality);

}  // namespace qv::platform::device
