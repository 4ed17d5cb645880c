#pragma once

#include <optional>

#include "platform/device/image_picker.h"

namespace qv::platform::device {

// Answers `next` (nothing: a cancel) and counts the picks.
class RecordingImagePicker final : public ImagePicker {
 public:
  async::Task<std::optional<PickedImage>> pickImage(ImagePickOptions options = {}) override;
  std::optional<PickedImage> next;
  std::optional<ImagePickOptions> lastOptions;
  int picks = 0;
};

}  // namespace qv::platform::device
