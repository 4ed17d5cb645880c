/*
 * Counts the pick, keeps its options and answers with a copy of next, which stays set for later
 * picks.
 */
#include "platform/device/testing/recording_image_picker.h"

namespace qv::platform::device {

async::Task<std::optional<PickedImage>> RecordingImagePicker::pickImage(ImagePickOptions options) {
  ++picks;
  lastOptions = options;
  co_return std::optional<PickedImage>(next);
}

}  // namespace qv::platform::device
