#pragma once

#include <QString>

#include "platform/async/task.h"

namespace qv::platform::functions {
class Functions;
}

namespace qv::accounts {

// Lists this device's push token on uid's user document through the
// backend (`registerPushToken`), which checks that uid is the signed-in
// user and that this device registered the token, and takes it off any
// other account.
platform::async::Task<> listDevicePushToken(platform::functions::Functions& functions, QString uid, QString token);

}  // namespace qv::accounts
