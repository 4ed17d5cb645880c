#pragma once

#include <optional>

#include "core/records/enum_names.h"
#include "platform/async/task.h"
#include "platform/messaging/push_message.h"
#include "platform/state/providers.h"

namespace qv::core {

QV_ENUM(PushPermission, granted, denied, notDetermined);

// Allowed (also provisionally) is granted; a status of no known kind has no
// permission value.
std::optional<PushPermission> pushPermissionOf(platform::messaging::AuthorizationStatus status);

// What pushPermissionProvider computes (defined in the source).
platform::async::Task<std::optional<PushPermission>> currentPushPermissionOf(platform::state::Ref& ref);

// The messaging client's current permission; asked again when invalidated
// (after a registration, and at sign-out for the next user).
extern const platform::state::FutureProvider<std::optional<PushPermission>> pushPermissionProvider;

}  // namespace qv::core
