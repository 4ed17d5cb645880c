#pragma once

#include <functional>

#include "platform/async/task.h"
#include "platform/device/image_picker.h"

namespace qv::core::ui {

// Sends a picked image wherever its owner keeps photos; a failure is thrown.
using PhotoUploadCallback = std::function<platform::async::Task<>(platform::device::PickedImage)>;
// The owner's report of a failed pick or upload.
using PhotoUploadFailureHandler = std::function<void(std::exception_ptr error)>;

}  // namespace qv::core::ui
