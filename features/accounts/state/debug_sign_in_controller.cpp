/*
 * Signs in with a seeded account's address and the build's shared password, in the local
 * environment only. The environment is checked first; elsewhere a coroutine that just throws takes
 * the place of the sign-in. Both paths go through runAction, so a refusal is reported the same way
 * as a failed sign-in.
 */
#include "features/accounts/state/debug_sign_in_controller.h"

#include "config/build_settings.h"
#include "core/services/startup_providers.h"
#include "features/accounts/state/account_providers.h"
#include "platform/auth/auth_exception.h"

namespace qv::accounts {

namespace {

namespace async = platform::async;

async::Task<> seedAccountSignIn(AuthRepository auth, UserRepository users, QString email, QString password) {
  const platform::auth::UserCredential signedIn = co_await auth.signInWithEmailAndPassword(email, password);
  const std::optional<QString> noName;
  // Runs only after the sign-in succeeded, since it needs the user from the credential. No name is
  // passed along.
  co_await users.saveSignedInProfile(signedIn.user, false, noName);
}

async::Task<> refuseOutsideLocal() {
  throw platform::auth::AuthException(QStringLiteral("operation-not-allowed"),
                                      QStringLiteral("Seeded accounts exist only in the local environment."));
  // Never reached, but it makes this function a coroutine, so the exception travels in the task
  // instead of being thrown at the call.
  co_return;
}

}  // namespace

QString shortcutMailDomain() { return QString::fromUtf8(build::kShortcutMailDomain); }
QString shortcutPassword() { return QString::fromUtf8(build::kShortcutPassword); }

async::Task<> DebugSignInController::signInAsSeedAccount(QString email) {
  // Held until the coroutine ends, because this controller is still in use across the awaits.
  const auto keep = keepSelf();
  if (ref().read(core::environmentProvider) != core::AppEnvironment::local) {
    std::function<async::Task<>()> refusing = [] { return refuseOutsideLocal(); };
    co_await runAction(*this, std::move(refusing));
    co_return;
  }
  const AuthRepository auth = ref().read(authRepositoryProvider);
  const UserRepository users = ref().read(userRepositoryProvider);
  const QString password = shortcutPassword();
  std::function<async::Task<>()> signingIn = [=] { return seedAccountSignIn(auth, users, email, password); };
  co_await runAction(*this, std::move(signingIn));
}

const platform::state::NotifierProvider<DebugSignInController> debugSignInProvider("debugSignInProvider");

}  // namespace qv::accounts
