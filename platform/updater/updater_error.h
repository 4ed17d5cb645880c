#pragma once

#include "platform/device/service_error.h"

namespace qv::platform::updater {

// A failed update check: "insecure-feed" for an address that is neither
// https nor on this machine, "feed-too-large" past the size cap, "timeout",
// "download-failed" for a failed request, "invalid-feed" for a feed that
// does not read, "no-feed" when no feed address is known.
class UpdaterError : public device::ServiceError {
 public:
  using ServiceError::ServiceError;
};

}  // namespace qv::platform::updater
