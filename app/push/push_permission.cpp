/*
 * Reduces the messaging library's authorization status to the app's own permission values.
 */
#include "app/push/push_permission.h"

namespace qv::app {

std::optional<PushPermission> pushPermissionOf(platform::messaging::AuthorizationStatus status) {
  using platform::messaging::AuthorizationStatus;
  switch (status) {
    case AuthorizationStatus::authorized:
    case AuthorizationStatus::provisional: return PushPermission::granted;
    case AuthorizationStatus::denied: return PushPermission::denied;
    case AuthorizationStatus::notDetermined: return PushPermission::notDetermined;
  }
  // The switch has no default, so only a value outside the listed enumerators gets here.
  return std::nullopt;
}

}  // namespace qv::app
