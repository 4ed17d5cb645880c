#include "app/push/push_providers.h"

#include <memory>

#include "core/backend/backend_providers.h"
#include "core/services/service_providers.h"
#include "features/accounts/models/firestore_user.h"
#include "features/accounts/state/account_providers.h"
#include "features/accounts/state/auth_state_providers.h"
#include "platform/docdb/database.h"
#include "platform/docdb/error.h"
#include "platform/messaging/messaging_client.h"

namespace qv::app {
namespace {

namespace async = platform::async;
namespace docdb = platform::docdb;
using platform::state::Empty;

bool isPermissionDenied(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const docdb::DocDbError& failure) {
    return failure.code() == docdb::ErrorCode::PermissionDenied;
  } catch (...) {
    return false;
  }
}

// The refresh of one signed-in user: tokens are stored one after another.
struct TokenRefresh {
  docdb::DocumentReference user;
  async::Sink<Empty> sink;
  async::Subscription tokens;
  bool ended = false;
};

async::Task<> storeToken(std::shared_ptr<TokenRefresh> refresh, QString token) {
  try {
    docdb::FieldUpdates addition{{QStringLiteral("fcmTokens"), docdb::FieldValue::arrayUnion({token})}};
    const docdb::DocumentReference user = refresh->user;
    co_await user.update(std::move(addition));
  } catch (...) {
    if (!isPermissionDenied(std::current_exception())) {
      if (refresh->ended) co_return;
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
  std::function<async::Task<>()> registering = [users, signedIn] { return users.requestPushPermission(signedIn); };
  const std::shared_ptr<platform::state::detail::NotifierCore> keep = keepSelf();
  co_await runAction(*this, std::move(registering));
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
  docdb::Database* database = ref.watch(core::firebaseFirestoreProvider);
  const docdb::DocumentReference user = database->doc(accounts::userPath(*uid));
  return async::Stream<Empty>([messaging, user](async::Sink<Empty> sink) {
    auto refresh = std::make_shared<TokenRefresh>(TokenRefresh{user, sink, {}, false});
    std::weak_ptr<TokenRefresh> weak = refresh;
    refresh->tokens = messaging->onTokenRefresh().listen([weak](const QString& token) {
      if (const std::shared_ptr<TokenRefresh> alive = weak.lock(); alive && !alive->ended)
        async::spawn(storeToken(alive, token), QStringLiteral("fcm token refresh"));
    });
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
      return platform::async::Stream<QString>([](auto) { return platform::async::Subscription(); });
    });

}  // namespace qv::app
