#pragma once

#include <QString>

#include "platform/channels/value.h"

namespace qv::platform::channels {

// One call as the host's handler receives it.
struct MethodCall {
  QString channel;
  QString method;
  Value arguments;
};

}  // namespace qv::platform::channels
