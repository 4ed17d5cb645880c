/*
 * Turns two streams, the auth state and the signed-in user's document, into one sign-in state and
 * a refresh call for the router. An auth report can only sign out or start the creation of a
 * missing document; the arrival of that document is what signs in. The state is set before the
 * router is called, because the redirect reads it from this provider.
 */
#include "app/sign_in/router_listenable.h"

#include <QCoreApplication>
#include <utility>

#include "core/backend/backend_providers.h"
#include "core/services/logger_provider.h"
#include "features/accounts/state/account_providers.h"
#include "features/accounts/state/auth_state_providers.h"
#include "features/accounts/state/pending_account_setup.h"
#include "platform/auth/auth.h"

namespace qv::app {
namespace {

using platform::state::AsyncValue;

// The arguments are taken by value because the task outlives the call that spawned it. A failure
// is only logged: the sign-in state stays as it was until a document arrives.
platform::async::Task<> createLogged(accounts::UserRepository users, platform::auth::AuthUser user,
                                     std::optional<accounts::AccountSetupStage> stage, core::AppLogger* logger) {
  try {
    platform::async::Task<> creating = users.createUserDocIfMissing(std::move(user), std::move(stage));
    co_await creating;
  } catch (...) {
    logger->logWarning(QStringLiteral("createUserDocIfMissing failed"), std::current_exception(),
                       platform::state::captureStackTrace());
  }
}

}  // namespace

UserState RouterListenable::build() {
  ref().listen(
      accounts::authStateStreamProvider,
      [this](const auto*, const AsyncValue<std::optional<platform::auth::AuthUser>>& next) { authStateChanged(next); });
  ref().listen(accounts::currentUserStreamProvider,
               [this](const auto*, const AsyncValue<std::optional<accounts::FirestoreUser>>& next) {
                 userDocumentChanged(next);
               });
  // What the two reported before these listeners existed is taken in once
  // the first state is in place; taking a value in twice changes nothing.
  std::weak_ptr<platform::state::detail::NotifierCore> self = keepSelf();
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [this, self] {
        // The notifier may be gone by the time the queued call runs, so self is checked before
        // mounted(), which already needs a living object.
        if (self.expired() || !mounted()) return;
        authStateChanged(ref().read(accounts::authStateStreamProvider));
        userDocumentChanged(ref().read(accounts::currentUserStreamProvider));
      },
      Qt::QueuedConnection);
  return UserState::unknown;
}

void RouterListenable::setRouterListener(std::function<void()> listener) { m_routerListener = std::move(listener); }

void RouterListenable::authStateChanged(const AsyncValue<std::optional<platform::auth::AuthUser>>& value) {
  // Loading and error values are passed over, so a hiccup in the stream signs nobody out.
  if (value.isLoading() || !value.hasValue()) return;
  if (const std::optional<platform::auth::AuthUser>& user = *value.value()) {
    if (ref().read(accounts::pendingAccountSetupProvider) == accounts::AccountSetupStage::needsAge) {
      // Back at the age gate (a new account left there): not signed in yet.
      if (state() == UserState::signedOut) return;
      setState(UserState::signedOut);
      tellRouter();
      return;
    }
    // The state is left alone here; signedIn is set only in userDocumentChanged.
    createUserDocument(*user);
    return;
  }
  if (state() == UserState::signedOut) return;
  setState(UserState::signedOut);
  tellRouter();
}

void RouterListenable::userDocumentChanged(const AsyncValue<std::optional<accounts::FirestoreUser>>& value) {
  const bool carriesDocument = !value.isLoading() && value.hasValue() && value.value()->has_value();
  // Remembered for every report, before the early return, so that an empty or loading one counts
  // as a gap.
  const bool previousCarried = std::exchange(m_lastValueCarriedDocument, carriesDocument);
  if (!carriesDocument) return;
  // Asks the auth service directly, as the document may belong to someone who has since signed out
  // or been replaced. With another uid, next keeps the present state.
  const std::optional<platform::auth::AuthUser> current = ref().read(core::firebaseAuthProvider)->currentUser();
  UserState next = state();
  if (!current) {
    next = UserState::signedOut;
  } else if (current->uid == (*value.value())->uid) {
    next = UserState::signedIn;
  }
  const bool unchanged = next == state();
  setState(next);
  // Quiet only when the state is the same and the report before also had a document. Signed in,
  // the reports "document, none, document" call the router again on the last one, while a mere
  // change of name does not.
  if (unchanged && previousCarried) return;
  tellRouter();
}

void RouterListenable::createUserDocument(const platform::auth::AuthUser& user) {
  platform::async::spawn(
      createLogged(ref().read(accounts::userRepositoryProvider), user,
                   ref().read(accounts::pendingAccountSetupProvider), ref().read(core::inAppLoggerProvider)),
      QStringLiteral("createUserDocIfMissing"));
}

void RouterListenable::tellRouter() const {
  // Reports may come before the router has set its listener; they still update the state.
  if (m_routerListener) m_routerListener();
}

const platform::state::NotifierProvider<RouterListenable> routerListenableProvider(
    "routerListenableProvider", platform::state::Lifetime::keepAlive);

}  // namespace qv::app
