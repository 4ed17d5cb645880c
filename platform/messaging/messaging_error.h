#pragma once

#include "platform/device/service_error.h"

namespace qv::platform::messaging {

// "registration-token-not-registered" when no running installation holds
// the token a push was sent to; "invalid-argument" for an empty token.
class MessagingError : public device::ServiceError {
 public:
  using ServiceError::ServiceError;
};

}  // namespace qv::platform::messaging
