// Re-encoding a photo for sending.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include "platform/device/photo_compression.h"

namespace qv::platform::device {
namespace {

// Makes a one-colour picture in memory, so the tests need no image files and know the exact input
// size.
QByteArray pngOf(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::darkGreen);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

QSize sizeOf(const QByteArray& jpeg) {
  QBuffer buffer;
  buffer.setData(jpeg);
  QImageReader reader(&buffer, "jpeg");
  // Asks the reader for the size without decoding the pixels.
  return reader.size();
}

TEST(PhotoCompressionTest, APhotoBecomesAJpegWhoseShortSideStaysAt1600) {
  const std::optional<QByteArray> large = compressPhotoToJpeg(pngOf(3200, 2000));
  ASSERT_TRUE(large.has_value());
  // These three bytes open a JPEG stream, so the PNG input was really re-encoded.
  EXPECT_TRUE(large->startsWith("\xFF\xD8\xFF"));
  // The ratios are 1600/3200 = 0.5 and 1600/2000 = 0.8; the larger one scales 3200 x 2000 to 2560
  // x 1600.
  EXPECT_EQ(sizeOf(*large), QSize(2560, 1600));
  EXPECT_EQ(sizeOf(*compressPhotoToJpeg(pngOf(800, 600))), QSize(800, 600)) << "never scaled up";
  EXPECT_FALSE(compressPhotoToJpeg("not a picture").has_value());
}

}  // namespace
}  // namespace qv::platform::device
