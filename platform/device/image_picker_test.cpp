/*
 * Runs the picker against file panels that answer from a list, so no dialog is needed. The tests
 * cover the scaled JPEG, its temporary file and the types offered, then a cancel and a file that
 * holds no image.
 */
#include "platform/device/image_picker.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "platform/device/device_error.h"
#include "platform/device/testing/recording_file_panels.h"

namespace qv::platform::device {
namespace {

using async::waitFor;

class DesktopImagePickerTest : public ::testing::Test {
 protected:
  QTemporaryDir m_dir;
  // Declared before the picker, which keeps a reference to it and so must be destroyed first.
  RecordingFilePanels m_panels;
  DesktopImagePicker m_picker{m_panels};
};

TEST_F(DesktopImagePickerTest, APickedImageIsScaledAndReencodedAsJpeg) {
  QImage photo(2000, 1000, QImage::Format_RGB32);
  photo.fill(Qt::blue);
  const QString source = m_dir.filePath("photo.png");
  ASSERT_TRUE(photo.save(source));
  m_panels.answers = {source};

  const std::optional<PickedImage> picked = waitFor(m_picker.pickImage());
  ASSERT_TRUE(picked.has_value());
  // To fit 2000 by 1000 into 1024 by 1024, both sides are multiplied by 0.512, which gives 1024 by
  // 512.
  EXPECT_EQ(picked->size, QSize(1024, 512));
  EXPECT_EQ(QImage::fromData(picked->bytes, "JPEG").size(), QSize(1024, 512));
  QFile file(picked->path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), picked->bytes);
  EXPECT_EQ(file.permissions() & 0x0077, 0);
  // The picker's file lies outside the test's own folder, so it isn't cleaned up with it.
  file.remove();

  const QStringList offered = m_panels.requests.at(0).filters.at(0).extensions;
  EXPECT_TRUE(offered.contains("png") && offered.contains("jpg"));
}

TEST_F(DesktopImagePickerTest, ACancelPicksNothingAndAFileThatIsNoImageFails) {
  // No answer has been set yet, which counts as a cancel.
  EXPECT_EQ(waitFor(m_picker.pickImage()), std::nullopt);

  const QString notAnImage = m_dir.filePath("notes.png");
  QFile file(notAnImage);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("just text");
  file.close();
  m_panels.answers = {notAnImage};
  try {
    waitFor(m_picker.pickImage());
    FAIL();
  } catch (const DeviceError& error) {
    EXPECT_EQ(error.code(), "invalid-image");
  }
}

}  // namespace
}  // namespace qv::platform::device
