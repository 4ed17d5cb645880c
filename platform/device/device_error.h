#pragma once

#include "platform/device/service_error.h"

namespace qv::platform::device {

// A failure of a device service: "damaged", "wrong-kind", "write-failed",
// "invalid-image", "invalid-argument", ...
class DeviceError : public ServiceError {
 public:
  using ServiceError::ServiceError;
};

}  // namespace qv::platform::device
