#include "features/accounts/data/auth_repository.h"

#include <QStringList>

#include "core/log/app_logger.h"
#include "features/accounts/data/nonce.h"
#include "platform/auth/auth.h"
#include "platform/auth/auth_exception.h"
#include "platform/auth/identity_stand_in.h"
#include "platform/messaging/messaging_client.h"
#include "platform/state/async_value.h"

namespace qv::accounts {

namespace {

namespace async = platform::async;
using platform::auth::AuthCredential;
using platform::auth::AuthException;
using platform::messaging::AuthorizationStatus;

std::optional<QString> fullNameOf(const std::optional<QString>& givenName, const std::optional<QString>& familyName) {
  QStringList parts;
  for (const auto& part : {givenName, familyName}) {
    if (part && !part->isEmpty()) parts.append(*part);
  }
  if (parts.isEmpty()) return std::nullopt;
  return parts.join(u' ');
}

}  // namespace

AuthCredential AuthRepository::googleCredential(const QString& idToken) { return AuthCredential::google(idToken); }

async::Task<AuthCredential> AuthRepository::googleStep() const {
  const std::shared_ptr<platform::auth::IdentityStandIn> identity = m_identity;
  const platform::auth::ProviderSignInResult account = co_await identity->signInWithGoogle();
  co_return googleCredential(account.idToken);
}

async::Task<AppleCredentialResult> AuthRepository::appleCredential() const {
  const std::shared_ptr<platform::auth::IdentityStandIn> identity = m_identity;
  const QString raw = generateNonce();
  const QString hashed = hashedNonce(raw);
  const platform::auth::ProviderSignInResult apple = co_await identity->signInWithApple(hashed);
  co_return AppleCredentialResult{AuthCredential::apple(apple.idToken, raw),
                                  fullNameOf(apple.givenName, apple.familyName)};
}

async::Task<platform::auth::UserCredential> AuthRepository::signInWithCredential(AuthCredential credential) const {
  return m_auth->signInWithCredential(std::move(credential));
}

async::Task<platform::auth::UserCredential> AuthRepository::signInWithEmailAndPassword(QString email,
                                                                                       QString password) const {
  return m_auth->signInWithEmailAndPassword(std::move(email), std::move(password));
}

async::Task<platform::auth::UserCredential> AuthRepository::signInAnonymously() const {
  return m_auth->signInAnonymously();
}

async::Task<> AuthRepository::setDisplayName(QString displayName) const {
  platform::auth::Auth& auth = *m_auth;
  const std::optional<QString> name = displayName;
  co_await auth.updateDisplayName(name);
  co_await auth.reload();
}

std::optional<platform::auth::AuthUser> AuthRepository::currentUser() const { return m_auth->currentUser(); }

async::Task<std::optional<platform::auth::AuthUser>> AuthRepository::reloadedUser() const {
  const AuthRepository self = *this;
  if (!self.m_auth->currentUser()) co_return std::nullopt;
  co_await self.m_auth->reload();
  co_return self.m_auth->currentUser();
}

platform::auth::AuthUser AuthRepository::requireCurrentUser() const {
  const std::optional<platform::auth::AuthUser> user = m_auth->currentUser();
  if (!user) throw AuthException(QStringLiteral("user-not-found"), QStringLiteral("Nobody is signed in."));
  return *user;
}

SignInMethods AuthRepository::signInMethodsOfCurrentUser() const {
  const std::optional<platform::auth::AuthUser> user = m_auth->currentUser();
  return user ? signInMethodsOf(*user) : SignInMethods{};
}

async::Task<> AuthRepository::reauthenticate(std::optional<QString> currentPassword) const {
  const AuthRepository self = *this;
  const platform::auth::AuthUser user = requireCurrentUser();
  const std::optional<SignInMethod> method = primarySignInMethod(signInMethodsOf(user));
  std::optional<AuthCredential> credential;
  if (method == SignInMethod::password) {
    if (!user.email || !currentPassword) {
      throw AuthException(QStringLiteral("missing-password"), QStringLiteral("No password was given."));
    }
    credential = AuthCredential::emailAndPassword(*user.email, *currentPassword);
  } else if (method == SignInMethod::google) {
    credential = co_await self.googleStep();
  } else if (method == SignInMethod::apple) {
    credential = (co_await self.appleCredential()).credential;
  } else {
    throw AuthException(QStringLiteral("requires-recent-login"),
                        QStringLiteral("This account has no way to confirm it's the user again."));
  }
  // A refused password here is the signed-in person's own: the sign-in
  // page's "email and password don't match" would name the wrong thing.
  bool wrongPassword = false;
  try {
    co_await self.m_auth->reauthenticateWithCredential(*credential);
  } catch (const AuthException& error) {
    const QString& code = error.code();
    wrongPassword = method == SignInMethod::password &&
                    (code == QLatin1String("wrong-password") || code == QLatin1String("invalid-credential") ||
                     code == QLatin1String("invalid-login-credentials"));
    if (!wrongPassword) throw;
  }
  if (wrongPassword)
    throw AuthException(QStringLiteral("wrong-current-password"), QStringLiteral("The current password is wrong."));
  co_await self.m_auth->getIdToken(true);
}

async::Task<> AuthRepository::changeEmail(std::optional<QString> currentPassword, QString newEmail) const {
  const AuthRepository self = *this;
  co_await self.reauthenticate(currentPassword);
  self.requireCurrentUser();
  co_await self.m_auth->verifyBeforeUpdateEmail(newEmail);
}

async::Task<> AuthRepository::changePassword(QString currentPassword, QString newPassword) const {
  const AuthRepository self = *this;
  co_await self.reauthenticate(currentPassword);
  co_await self.m_auth->updatePassword(newPassword);
}

async::Task<> AuthRepository::signOut() const {
  const AuthRepository self = *this;
  if (const std::optional<platform::auth::AuthUser> user = self.m_auth->currentUser()) {
    const QString uid = user->uid;
    const QString label = QStringLiteral("remove push token");
    std::function<async::Task<>()> removal = [self, uid] { return self.removeThisDevicesPushToken(uid); };
    co_await self.runCleanupStep(label, std::move(removal));
  }
  co_await self.m_auth->signOut();
  const QString label = QStringLiteral("delete push token");
  std::function<async::Task<>()> deletion = [self] { return self.m_messaging->deleteToken(); };
  co_await self.runCleanupStep(label, std::move(deletion));
  const QString googleLabel = QStringLiteral("Google sign-out");
  std::function<async::Task<>()> googleSignOut = [self] { return self.m_identity->signOut(); };
  co_await self.runCleanupStep(googleLabel, std::move(googleSignOut));
}

async::Task<bool> AuthRepository::deleteDeclinedAccountAndSignOut() const {
  const AuthRepository self = *this;
  bool deleted = true;
  if (self.m_auth->currentUser()) {
    try {
      co_await self.m_auth->deleteUser();
    } catch (...) {
      deleted = false;
      self.m_logger->logWarning(QStringLiteral("Could not delete a declined new account"), std::current_exception(),
                                platform::state::captureStackTrace());
    }
  }
  co_await self.signOut();
  co_return deleted;
}

async::Task<> AuthRepository::runCleanupStep(QString label, std::function<async::Task<>()> step) const {
  const AuthRepository self = *this;
  try {
    async::Task<> running = step();
    co_await async::withTimeout(std::move(running), kCleanupStepLimit, *self.m_clock);
  } catch (...) {
    self.m_logger->logWarning(QStringLiteral("Sign-out cleanup failed: ") + label, std::current_exception(),
                              platform::state::captureStackTrace());
  }
}

async::Task<> AuthRepository::removeThisDevicesPushToken(QString uid) const {
  const AuthRepository self = *this;
  const AuthorizationStatus status = co_await self.m_messaging->getNotificationSettings();
  if (status != AuthorizationStatus::authorized && status != AuthorizationStatus::provisional) co_return;
  const QString token = co_await self.m_messaging->getToken();
  if (!token.isEmpty()) co_await self.m_users.removePushToken(uid, token);
}

}  // namespace qv::accounts
