#include "platform/device/image_picker.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "platform/device/device_error.h"
#include "platform/device/file_panels.h"

namespace qv::platform::device {
namespace {

using async::waitFor;

class DesktopImagePickerTest : public ::testing::Test {
 protected:
  QTemporaryDir dir_;
  RecordingFilePanels panels_;
  DesktopImagePicker picker_{panels_};
};

TEST_F(DesktopImagePickerTest, APickedImageIsScaledAndReencodedAsJpeg) {
  QImage photo(2000, 1000, QImage::Format_RGB32);
  photo.fill(Qt::blue);
  const QString source = dir_.filePath("photo.png");
  ASSERT_TRUE(photo.save(source));
  panels_.answers = {source};

  const std::optional<PickedImage> picked = waitFor(picker_.pickImage());
  ASSERT_TRUE(picked.has_value());
  EXPECT_EQ(picked->size, QSize(1024, 512));
  EXPECT_EQ(QImage::fromData(picked->bytes, "JPEG").size(), QSize(1024, 512));
  QFile file(picked->path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), picked->bytes);
  EXPECT_EQ(file.permissions() & 0x0077, 0);
  file.remove();

  const QStringList offered = panels_.requests.at(0).filters.at(0).extensions;
  EXPECT_TRUE(offered.contains("png") && offered.contains("jpg"));
}

TEST_F(DesktopImagePickerTest, ACancelPicksNothingAndAFileThatIsNoImageFails) {
  EXPECT_EQ(waitFor(picker_.pickImage()), std::nullopt);

  const QString notAnImage = dir_.filePath("notes.png");
  QFile file(notAnImage);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("just text");
  file.close();
  panels_.answers = {notAnImage};
  try {
    waitFor(picker_.pickImage());
    FAIL();
  } catch (const DeviceError& error) {
    EXPECT_EQ(error.code(), "invalid-image");
  }
}

}  // namespace
}  // namespace qv::platform::device
