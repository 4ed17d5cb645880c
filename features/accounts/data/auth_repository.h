#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "features/accounts/data/sign_in_methods.h"
#include "features/accounts/data/user_repository.h"
#include "platform/async/task.h"
#include "platform/auth/auth_credential.h"
#include "platform/auth/auth_user.h"

namespace qv::platform::auth {
class Auth;
class IdentityStandIn;
}  // namespace qv::platform::auth

namespace qv::accounts {

// An Apple credential and the name the person gave Apple, if any.
struct AppleCredentialResult {
  platform::auth::AuthCredential credential;
  std::optional<QString> fullName;
};

// The auth service with the Google and Apple sign-in: credentials, sign-in,
// re-authentication, changes of e-mail and password, and the sign-out
// clean-up. Auth failures arrive as AuthException.
class AuthRepository {
 public:
  static constexpr std::chrono::seconds kCleanupStepLimit{5};

  AuthRepository(platform::auth::Auth& auth, std::shared_ptr<platform::auth::IdentityStandIn> identity,
                 platform::messaging::MessagingClient& messaging, UserRepository users, core::AppLogger& logger,
                 platform::async::Clock& clock)
      : m_auth(&auth),
        m_identity(std::move(identity)),
        m_messaging(&messaging),
        m_users(users),
        m_logger(&logger),
        m_clock(&clock) {}

  // A Google credential carries the account's ID token only.
  static platform::auth::AuthCredential googleCredential(const QString& idToken);
  // The interactive Google sign-in, as a credential.
  platform::async::Task<platform::auth::AuthCredential> googleStep() const;
  // Sign in with Apple with a fresh nonce: the request carries its SHA-256,
  // the credential the raw nonce.
  platform::async::Task<AppleCredentialResult> appleCredential() const;

  platform::async::Task<platform::auth::UserCredential> signInWithCredential(
      platform::auth::AuthCredential credential) const;
  platform::async::Task<platform::auth::UserCredential> signInWithEmailAndPassword(QString email,
                                                                                   QString password) const;
  platform::async::Task<platform::auth::UserCredential> signInAnonymously() const;
  // The signed-in user, for display names set after an Apple sign-in.
  platform::async::Task<> setDisplayName(QString displayName) const;

  std::optional<platform::auth::AuthUser> currentUser() const;
  // The signed-in user as the auth service has it now (an e-mail change
  // confirmed through its link elsewhere included); none when nobody is.
  platform::async::Task<std::optional<platform::auth::AuthUser>> reloadedUser() const;
  // Fails AuthException "user-not-found" when nobody is signed in.
  platform::auth::AuthUser requireCurrentUser() const;
  SignInMethods signInMethodsOfCurrentUser() const;

  // Confirms it's the user again with the primary sign-in method: the
  // password (AuthException "missing-password" without one), the Google or
  // the Apple sign-in; an account with neither fails
  // "requires-recent-login". Then refreshes the ID token.
  platform::async::Task<> reauthenticate(std::optional<QString> currentPassword) const;
  // Re-authenticates, then sends the confirmation link to the new address;
  // the e-mail changes once the link is opened.
  platform::async::Task<> changeEmail(std::optional<QString> currentPassword, QString newEmail) const;
  platform::async::Task<> changePassword(QString currentPassword, QString newPassword) const;

  // Removes this device's push token from the user document, signs out and
  // lets the device's token go and signs out of Google. Only the sign-out
  // itself can fail; each
  // clean-up step gets 5 seconds and a failure is logged as a warning.
  platform::async::Task<> signOut() const;
  // Deletes the new account the person declined, then signs out; says
  // whether the account is gone. A failed deletion is logged and does not
  // stop the sign-out.
  platform::async::Task<bool> deleteDeclinedAccountAndSignOut() const;

  bool operator==(const AuthRepository&) const = default;

 private:
  platform::async::Task<> runCleanupStep(QString label, std::function<platform::async::Task<>()> step) const;
  platform::async::Task<> removeThisDevicesPushToken(QString uid) const;

  platform::auth::Auth* m_auth;
  std::shared_ptr<platform::auth::IdentityStandIn> m_identity;
  platform::messaging::MessagingClient* m_messaging;
  UserRepository m_users;
  core::AppLogger* m_logger;
  platform::async::Clock* m_clock;
};

}  // namespace qv::accounts
