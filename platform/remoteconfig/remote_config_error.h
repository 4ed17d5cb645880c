#pragma once

#include "platform/device/service_error.h"

namespace qv::platform::remoteconfig {

// A failed fetch: "timeout" when the fetch time-out passed, "invalid-config"
// for an override file that is not an object of texts, "unreadable" for one
// that cannot be read.
class RemoteConfigError : public device::ServiceError {
 public:
  using ServiceError::ServiceError;
};

}  // namespace qv::platform::remoteconfig
