/*
 * Connects push messaging to the app's providers: asking for permission, storing refreshed device
 * tokens, and passing messages on. The token stream is the intricate part: each listener gets a
 * shared TokenRefresh, every refreshed token spawns a storeToken() task, and the ended flag tells
 * tasks still in flight that the stream has finished. The user and clients are watched, so the
 * stream is built anew when they change.
 */
#include "app/push/push_providers.h"

#include <memory>

#include "core/backend/backend_providers.h"
#include "core/services/push_permission.h"
#include "core/services/service_providers.h"
#include "features/accounts/data/push_token_registration.h"
#include "features/accounts/state/account_providers.h"
#include "features/accounts/state/auth_state_providers.h"
#include "platform/functions/functions.h"
#include "platform/functions/functions_exception.h"
#include "platform/messaging/messaging_client.h"

namespace qv::app {
namespace {

namespace async = platform::async;
using platform::state::Empty;

// An exception_ptr can be inspected only by rethrowing it. The pointer must not be null, which
// holds when it comes from current_exception() inside a catch block.
bool isPermissionDenied(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const platform::functions::FunctionsException& failure) {
    return failure.code() == QStringLiteral("permission-denied");
  } catch (...) {
    return false;
  }
}

// The refresh of one signed-in user: tokens are listed one after another.
struct TokenRefresh {
  platform::functions::Functions* functions;
  QString uid;
  async::Sink<Empty> sink;
  async::Subscription tokens;
  // Set on the first failure or when the listener cancels, whichever comes first; from then on
  // nothing more goes into the sink.
  bool ended = false;
};

// Both parameters are taken by value, so the coroutine holds the state and the token itself while
// it is suspended, even if the listener has gone.
async::Task<> storeToken(std::shared_ptr<TokenRefresh> refresh, QString token) {
  try {
    platform::async::Task<> listing = accounts::listDevicePushToken(*refresh->functions, refresh->uid, token);
    co_await std::move(listing);
  } catch (...) {
    // A permission-denied failure falls through to the last line and still emits, so one refused
    // token leaves the stream open for the next.
    if (!isPermissionDenied(std::current_exception())) {
      if (refresh->ended) co_return;
      // Set before the sink is told, so that other tasks still waiting find the stream ended and
      // report nothing, neither a second error nor a value.
      refresh->ended = true;
      refresh->sink.addError(std::current_exception());
      refresh->sink.close();
      refresh->tokens.cancel();
      co_return;
    }
  }
  if (!refresh->ended) refresh->sink.add(Empty{});
}

}  // namespace

async::Task<> PushRegistrationController::requestRegistration() {
  const std::optional<QString> uid = ref().read(accounts::currentUidProvider);
  if (!uid) co_return;
  const accounts::UserRepository users = ref().read(accounts::userRepositoryProvider);
  const QString signedIn = *uid;
  // Captures copies of the repository and uid, so the request stays with the user who started it,
  // even if someone else signs in meanwhile.
  std::function<async::Task<>()> registering = [users, signedIn] { return users.requestPushPermission(signedIn); };
  // Holds the controller's core across the wait, as the provider may be disposed of before the
  // user answers the prompt.
  const std::shared_ptr<platform::state::detail::NotifierCore> keep = keepSelf();
  co_await runAction(*this, std::move(registering));
  // After disposal ref() must not be used, hence the check. Invalidating makes the permission be
  // read afresh, so that the answer shows up.
  if (mounted()) ref().invalidate(core::pushPermissionProvider);
}

async::Stream<Empty> fcmTokenRefreshOf(platform::state::Ref& ref) {
  const std::optional<QString> uid = ref.watch(accounts::currentUidProvider);
  if (!uid)
    return async::Stream<Empty>([](async::Sink<Empty> sink) {
      sink.close();
      return async::Subscription();
    });
  platform::messaging::MessagingClient* messaging = ref.watch(core::firebaseMessagingProvider);
  platform::functions::Functions* functions = ref.watch(core::firebaseFunctionsProvider);
  return async::Stream<Empty>([messaging, functions, uid = *uid](async::Sink<Empty> sink) {
    auto refresh = std::make_shared<TokenRefresh>(TokenRefresh{functions, uid, sink, {}, false});
    // The token listener is stored inside the refresh itself, so a strong capture would form a
    // cycle that never frees. It holds a weak pointer and locks it for each token.
    std::weak_ptr<TokenRefresh> weak = refresh;
    refresh->tokens = messaging->onTokenRefresh().listen([weak](const QString& token) {
      if (const std::shared_ptr<TokenRefresh> alive = weak.lock(); alive && !alive->ended)
        async::spawn(storeToken(alive, token), QStringLiteral("fcm token refresh"));
    });
    // This closure holds the lasting strong reference: the refresh lives as long as the returned
    // subscription.
    return async::Subscription([refresh] {
      refresh->ended = true;
      refresh->tokens.cancel();
    });
  });
}

async::Stream<platform::messaging::PushMessage> foregroundMessagesOf(platform::state::Ref& ref) {
  return ref.watch(core::firebaseMessagingProvider)->onMessage();
}

async::Stream<platform::messaging::PushMessage> openedMessagesOf(platform::state::Ref& ref) {
  return ref.watch(core::firebaseMessagingProvider)->onMessageOpenedApp();
}

const platform::state::NotifierProvider<PushRegistrationController> pushRegistrationProvider(
    "pushRegistrationProvider");
const platform::state::StreamProvider<platform::state::Empty> fcmTokenRefreshProvider("fcmTokenRefreshProvider",
                                                                                      fcmTokenRefreshOf);
const platform::state::StreamProvider<platform::messaging::PushMessage> fcmForegroundMessageProvider(
    "fcmForegroundMessageProvider", foregroundMessagesOf);
const platform::state::StreamProvider<platform::messaging::PushMessage> fcmNotificationTapProvider(
    "fcmNotificationTapProvider", openedMessagesOf);
const platform::state::StreamProvider<QString> serviceWorkerNotificationClickProvider(
    "serviceWorkerNotificationClickProvider", [](platform::state::Ref&) {
      // Neither emits nor closes, unlike the signed-out token stream, which closes at once.
      return platform::async::Stream<QString>([](auto) { return platform::async::Subscription(); });
    });

}  // namespace qv::app
