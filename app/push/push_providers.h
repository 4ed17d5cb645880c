#pragma once

#include <QString>
#include <optional>

#include "app/push/push_permission.h"
#include "platform/async/task.h"
#include "platform/messaging/push_message.h"
#include "platform/state/async_value.h"
#include "platform/state/notifier.h"
#include "platform/state/providers.h"

namespace qv::app {

// What the providers below compute (defined in the source).
platform::async::Task<std::optional<PushPermission>> currentPushPermissionOf(platform::state::Ref& ref);
platform::async::Stream<platform::state::Empty> fcmTokenRefreshOf(platform::state::Ref& ref);
platform::async::Stream<platform::messaging::PushMessage> foregroundMessagesOf(platform::state::Ref& ref);
platform::async::Stream<platform::messaging::PushMessage> openedMessagesOf(platform::state::Ref& ref);

// The messaging client's current permission; asked again when invalidated.
inline const auto pushPermissionProvider =
    platform::state::FutureProvider<std::optional<PushPermission>>("pushPermissionProvider", currentPushPermissionOf);

// Asking for permission to push and, once allowed, storing the device's token.
class PushRegistrationController : public platform::state::ActionController {
 public:
  // Nothing without a signed-in user. A failure becomes the error state.
  platform::async::Task<> requestRegistration();
};
inline const auto pushRegistrationProvider =
    platform::state::NotifierProvider<PushRegistrationController>("pushRegistrationProvider");

// Stores each refreshed token of the signed-in user's device (array union
// into fcmTokens), then emits once. "permission-denied" is skipped; any
// other failure ends the stream with it. Ends at once while signed out.
inline const auto fcmTokenRefreshProvider =
    platform::state::StreamProvider<platform::state::Empty>("fcmTokenRefreshProvider", fcmTokenRefreshOf);

// Messages received while the app is in front.
inline const auto fcmForegroundMessageProvider = platform::state::StreamProvider<platform::messaging::PushMessage>(
    "fcmForegroundMessageProvider", foregroundMessagesOf);
// Messages whose notification the user opened while the app was running.
inline const auto fcmNotificationTapProvider =
    platform::state::StreamProvider<platform::messaging::PushMessage>("fcmNotificationTapProvider", openedMessagesOf);
// Locations from a web page's notification clicks: a desktop app has none, so
// it never delivers.
inline const auto serviceWorkerNotificationClickProvider =
    platform::state::StreamProvider<QString>("serviceWorkerNotificationClickProvider", [](platform::state::Ref&) {
      return platform::async::Stream<QString>([](auto) { return platform::async::Subscription(); });
    });

}  // namespace qv::app
