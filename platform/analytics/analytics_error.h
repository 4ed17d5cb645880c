#pragma once

#include "platform/device/service_error.h"

namespace qv::platform::analytics {

// A rejected or failed send: "invalid-argument" for names the client does
// not accept, "unavailable" for a sink that cannot take events.
class AnalyticsError : public device::ServiceError {
 public:
  using ServiceError::ServiceError;
};

}  // namespace qv::platform::analytics
