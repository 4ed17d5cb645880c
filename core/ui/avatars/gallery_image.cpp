/*
 * Asks the user for one image through a replaceable picker, with fixed limits on size and quality.
 * The picker is looked up at each call, so an override applies to the next pick.
 */
#include "core/ui/avatars/gallery_image.h"

#include "platform/device/file_panels.h"

namespace qv::core::ui {
namespace {

// Returns a reference to the pointer, so that the getter and the setter share one slot.
platform::device::ImagePicker*& pickerOverride() {
  static platform::device::ImagePicker* picker = nullptr;
  return picker;
}

}  // namespace

platform::device::ImagePicker& galleryImagePicker() {
  if (auto* picker = pickerOverride()) return *picker;
  // Built on the first call made without an override and kept from then on.
  static platform::device::DesktopImagePicker desktop(platform::device::desktopFilePanels());
  return desktop;
}

void setGalleryImagePicker(platform::device::ImagePicker* picker) { pickerOverride() = picker; }

platform::async::Task<std::optional<platform::device::PickedImage>> pickGalleryImage() {
  platform::device::ImagePickOptions options;
  options.maxSize = {1024, 1024};
  options.quality = 85;
  co_return co_await galleryImagePicker().pickImage(options);
}

}  // namespace qv::core::ui
