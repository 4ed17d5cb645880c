/*
 * Turns an image into JPEG bytes in three steps: shrink it if it exceeds the bounds, flatten it
 * onto white, then encode it through a buffer straight into the result.
 */
#include "platform/device/scaled_jpeg.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include "platform/device/device_error.h"

namespace qv::platform::device {

JpegImage encodeScaledJpeg(const QImage& image, QSize maxSize, int quality) {
  if (image.isNull()) throw DeviceError("invalid-image", "The image is empty or could not be read");
  QImage scaled = image;
  if (image.width() > maxSize.width() || image.height() > maxSize.height()) {
    scaled = image.scaled(maxSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  }
  // JPEG has no alpha channel, so transparency has to be resolved before encoding.
  QImage opaque(scaled.size(), QImage::Format_RGB32);
  opaque.fill(Qt::white);
  // The temporary painter is destroyed at the end of this statement, so painting is finished
  // before the image is saved.
  QPainter(&opaque).drawImage(0, 0, scaled);

  JpegImage result{{}, opaque.size()};
  QBuffer buffer(&result.bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!opaque.save(&buffer, "JPEG", quality))
    throw DeviceError("invalid-image", "The image could not be encoded as JPEG");
  return result;
}

}  // namespace qv::platform::device
