#pragma once

#include <QString>
#include <optional>

#include "platform/async/task.h"
#include "platform/messaging/push_message.h"
#include "platform/state/async_value.h"
#include "platform/state/notifier.h"
#include "platform/state/providers.h"

namespace qv::app {

// What the providers below compute (defined in the source).
platform::async::Stream<platform::state::Empty> fcmTokenRefreshOf(platform::state::Ref& ref);
platform::async::Stream<platform::messaging::PushMessage> foregroundMessagesOf(platform::state::Ref& ref);
platform::async::Stream<platform::messaging::PushMessage> openedMessagesOf(platform::state::Ref& ref);

// Asking for permission to push and, once allowed, storing the device's token.
class PushRegistrationController : public platform::state::ActionController {
 public:
  // Nothing without a signed-in user. A failure becomes the error state.
  platform::async::Task<> requestRegistration();
};
extern const platform::state::NotifierProvider<PushRegistrationController> pushRegistrationProvider;

// Stores each refreshed token of the signed-in user's device (array union
// into fcmTokens), then emits once. "permission-denied" is skipped; any
// other failure ends the stream with it. Ends at once while signed out.
extern const platform::state::StreamProvider<platform::state::Empty> fcmTokenRefreshProvider;

// Messages received while the app is in front.
extern const platform::state::StreamProvider<platform::messaging::PushMessage> fcmForegroundMessageProvider;
// Messages whose notification the user opened while the app was running.
extern const platform::state::StreamProvider<platform::messaging::PushMessage> fcmNotificationTapProvider;
// Locations from a web page's notification clicks: a desktop app has none, so
// it never delivers.
extern const platform::state::StreamProvider<QString> serviceWorkerNotificationClickProvider;

}  // namespace qv::app
