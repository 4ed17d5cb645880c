#pragma once

#include <optional>

#include "platform/async/task.h"
#include "platform/device/image_picker.h"

namespace qv::core::ui {

// The picker pickGalleryImage asks; by default the desktop picker over the
// platform's open panel. A test puts a recording picker in its place and
// restores the previous one (nullptr restores the default).
platform::device::ImagePicker& galleryImagePicker();
void setGalleryImagePicker(platform::device::ImagePicker* picker);

// One image, scaled to at most 1024 x 1024 and re-encoded as JPEG at
// quality 85; nothing when the user cancels.
platform::async::Task<std::optional<platform::device::PickedImage>> pickGalleryImage();

}  // namespace qv::core::ui
