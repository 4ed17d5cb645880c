/*
 * Asks the messaging client for its notification status and reduces it to the app's own permission
 * value. The provider calls currentPushPermissionOf, which picks the client and leaves the waiting
 * to a coroutine.
 */
#include "core/services/push_permission.h"

#include "core/services/service_providers.h"
#include "platform/messaging/messaging_client.h"

namespace qv::core {
namespace {

// The client pointer is used after the coroutine starts, so the client must stay alive until the
// task finishes.
platform::async::Task<std::optional<PushPermission>> permissionOf(platform::messaging::MessagingClient* messaging) {
  const platform::messaging::AuthorizationStatus status = co_await messaging->getNotificationSettings();
  co_return pushPermissionOf(status);
}

}  // namespace

std::optional<PushPermission> pushPermissionOf(platform::messaging::AuthorizationStatus status) {
  using platform::messaging::AuthorizationStatus;
  switch (status) {
    case AuthorizationStatus::authorized:
    case AuthorizationStatus::provisional: return PushPermission::granted;
    case AuthorizationStatus::denied: return PushPermission::denied;
    case AuthorizationStatus::notDetermined: return PushPermission::notDetermined;
  }
  // Reached for a status value outside the cases above; the switch has no default, so compilers
  // can warn about an enumerator left out.
  return std::nullopt;
}

platform::async::Task<std::optional<PushPermission>> currentPushPermissionOf(platform::state::Ref& ref) {
  // This is a plain function, not a coroutine: the ref is used during the call and never held
  // across the await.
  return permissionOf(ref.watch(firebaseMessagingProvider));
}

const platform::state::FutureProvider<std::optional<PushPermission>> pushPermissionProvider("pushPermissionProvider",
                                                                                            currentPushPermissionOf);

}  // namespace qv::core
