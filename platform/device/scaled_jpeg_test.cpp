/*
 * Checks encodeScaledJpeg by its results: the reported size, the size and colour of the decoded
 * JPEG, and the error for a null image. The pictures are generated in code, so no image files are
 * needed.
 */
#include "platform/device/scaled_jpeg.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QRandomGenerator>

#include "platform/device/device_error.h"

namespace qv::platform::device {
namespace {

// Random pixels compress poorly, so the byte count reacts clearly to the quality. The fixed seed
// gives the same picture on each run.
QImage noise(QSize size) {
  QImage image(size, QImage::Format_RGB32);
  QRandomGenerator random(7);
  for (int y = 0; y < size.height(); ++y) {
    for (int x = 0; x < size.width(); ++x) image.setPixel(x, y, random.generate() | 0xff000000u);
  }
  return image;
}

TEST(ScaledJpegTest, ScalesDownToFitKeepingProportionsAndNeverUp) {
  // The longer side decides: 1000x4000 shrinks by 1024/4000 to 256x1024. The last two already fit,
  // one of them exactly, and keep their size.
  const struct {
    QSize source;
    QSize expected;
  } cases[] = {
      {{2048, 1024}, {1024, 512}}, {{1000, 4000}, {256, 1024}},  {{3000, 3000}, {1024, 1024}},
      {{640, 480}, {640, 480}},    {{1024, 1024}, {1024, 1024}},
  };
  for (const auto& c : cases) {
    QImage source(c.source, QImage::Format_RGB32);
    source.fill(Qt::darkGreen);
    const JpegImage jpeg = encodeScaledJpeg(source, {1024, 1024}, 85);
    EXPECT_EQ(jpeg.size, c.expected);
    const QImage decoded = QImage::fromData(jpeg.bytes, "JPEG");
    EXPECT_EQ(decoded.size(), c.expected);
    EXPECT_TRUE(jpeg.bytes.startsWith("\xff\xd8")) << "JPEG start-of-image marker";
  }
}

TEST(ScaledJpegTest, QualityChangesTheEncodingAndTransparencyBecomesWhite) {
  const QImage source = noise({200, 200});
  EXPECT_GT(encodeScaledJpeg(source, {1024, 1024}, 85).bytes.size(),
            encodeScaledJpeg(source, {1024, 1024}, 20).bytes.size());

  QImage clear(50, 50, QImage::Format_ARGB32);
  clear.fill(Qt::transparent);
  const QImage decoded = QImage::fromData(encodeScaledJpeg(clear, {1024, 1024}, 85).bytes, "JPEG");
  // JPEG is lossy, so white is checked with a margin instead of as exactly 255.
  EXPECT_GT(qGray(decoded.pixel(25, 25)), 245);
}

TEST(ScaledJpegTest, AnEmptyImageIsAnError) {
  try {
    encodeScaledJpeg(QImage(), {1024, 1024}, 85);
    FAIL();
  } catch (const DeviceError& error) {
    EXPECT_EQ(error.code(), "invalid-image");
  }
}

}  // namespace
}  // namespace qv::platform::device
