/*
 * Decodes a photo from memory, shrinks it if both sides are large enough and writes it out again
 * as JPEG.
 */
#include "platform/device/photo_compression.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <algorithm>

namespace qv::platform::device {

namespace {

constexpr int kMinSide = 1600;
constexpr int kQuality = 82;

}  // namespace

std::optional<QByteArray> compressPhotoToJpeg(const QByteArray& bytes) {
  QBuffer source;
  source.setData(bytes);
  QImageReader reader(&source);
  // Applied during read(), so the width and height below are those of the upright picture.
  reader.setAutoTransform(true);
  QImage image = reader.read();
  if (image.isNull()) return std::nullopt;
  // The larger ratio wins, so the shorter side lands on 1600: 3200 x 2000 gives max(0.5, 0.8) =
  // 0.8 and so 2560 x 1600. At 1 or more the image keeps its size.
  const double scale = std::max(double(kMinSide) / image.width(), double(kMinSide) / image.height());
  if (scale < 1.0)
    image = image.scaled(int(image.width() * scale + 0.5), int(image.height() * scale + 0.5), Qt::KeepAspectRatio,
                         Qt::SmoothTransformation);
  QByteArray jpeg;
  QBuffer target(&jpeg);
  target.open(QIODevice::WriteOnly);
  QImageWriter writer(&target, "jpeg");
  writer.setQuality(kQuality);
  // JPEG has no alpha channel, so the pixels are brought to a format without one first.
  if (!writer.write(image.convertToFormat(QImage::Format_RGB32))) return std::nullopt;
  return jpeg;
}

}  // namespace qv::platform::device
