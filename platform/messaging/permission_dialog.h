#pragma once

#include "platform/async/task.h"

namespace qv::platform::messaging {

// Asks the user in a dialog whether the app may send notifications; true
// when allowed.
async::Task<bool> askNotificationPermission();

}  // namespace qv::platform::messaging
