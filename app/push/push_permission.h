#pragma once

#include <optional>

#include "core/records/enum_names.h"
#include "platform/messaging/push_message.h"

namespace qv::app {

QV_ENUM(PushPermission, granted, denied, notDetermined);

// Allowed (also provisionally) is granted; a status of no known kind has no
// permission value.
std::optional<PushPermission> pushPermissionOf(platform::messaging::AuthorizationStatus status);

}  // namespace qv::app
