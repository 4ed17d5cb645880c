#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>
#include <optional>

#include "platform/async/task.h"

namespace qv::platform::device {

class FilePanels;

// A picked image, re-encoded as JPEG: its file and its bytes.
struct PickedImage {
  QString path;
  QByteArray bytes;
  QSize size;
};

struct ImagePickOptions {
  QSize maxSize{1024, 1024};
  int quality = 85;
};

// Lets the user pick one image; nothing when the user cancels.
class ImagePicker {
 public:
  virtual ~ImagePicker() = default;
  virtual async::Task<std::optional<PickedImage>> pickImage(ImagePickOptions options = {}) = 0;
};

// An open panel filtered to the image types this build reads; the image is
// scaled to fit the options' size and written as JPEG to an owner-only
// temporary file. A file that is no readable image fails with DeviceError
// "invalid-image".
class DesktopImagePicker final : public ImagePicker {
 public:
  explicit DesktopImagePicker(FilePanels& panels) : m_panels(panels) {}
  async::Task<std::optional<PickedImage>> pickImage(ImagePickOptions options = {}) override;

 private:
  FilePanels& m_panels;
};

}  // namespace qv::platform::device
