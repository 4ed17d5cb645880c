// The server's sign-ins for apps over their connections, and an app's side
// of them (Auth with AuthOptions::remote).
#include "platform/async/clock.h"
#include "platform/auth/account_conversions.h"
#include "platform/auth/auth.h"
#include "platform/auth/auth_exception.h"
#include "platform/auth/secure_random.h"
#include "platform/device/secure_random.h"

namespace qv::platform::auth {

ClientSession Auth::signUpClient(const QString& email, const QString& password) {
  const AccountRecord account = createPasswordAccount(email, password);
  return startClientSession(account.uid, true);
}

ClientSession Auth::signInClient(const QString& email, const QString& password) {
  const AccountRecord account = passwordAccount(email, password);
  return startClientSession(account.uid, false);
}

ClientSession Auth::startClientSession(const QString& uid, bool isNewUser) {
  const qint64 now = msSinceEpoch(m_clock.now());
  m_store.setLastSignIn(uid, now);
  const QString refreshToken = device::secureRandomToken();
  m_store.addSession(sha256(refreshToken), {uid, kPasswordProviderId, now});
  ClientSession session = refreshClient(refreshToken);
  session.credential.additionalUserInfo = {isNewUser, kPasswordProviderId};
  return session;
}

ClientSession Auth::refreshClient(const QString& refreshToken) {
  const std::optional<SessionRecord> record = m_store.findSession(sha256(refreshToken));
  const std::optional<AccountRecord> account = record ? m_store.findByUid(record->uid) : std::nullopt;
  if (!account) {
    throw AuthException(QStringLiteral("user-token-expired"), QStringLiteral("Sign in again to continue."));
  }
  const AuthUser user = userOfAccount(*account);
  const auto expiry = m_clock.now() + IdTokens::kLifetime;
  const QString idToken = m_idTokens.issue(
      {user.uid, user.email, record->providerId, user.metadata.lastSignInTime, expiry, account->tokensValidAfterMs});
  return ClientSession{{user, {false, record->providerId}}, idToken, expiry, refreshToken};
}

void Auth::signOutClient(const QString& refreshToken) {
  const std::optional<SessionRecord> record = m_store.findSession(sha256(refreshToken));
  if (!record) return;
  m_store.removeSession(sha256(refreshToken));
  revokeTokens(record->uid);
}

UserCredential Auth::adoptClientSession(const ClientSession& session, bool signIn) {
  m_current = session.credential.user;
  m_refreshToken = session.refreshToken;
  m_cachedIdToken = session.idToken;
  m_cachedIdTokenExpiry = session.idTokenExpiry;
  if (signIn) m_states.add(m_current);
  return session.credential;
}

void Auth::requireLocalAccounts() const {
  if (!m_remote) return;
  throw AuthException(QStringLiteral("operation-not-allowed"),
                      QStringLiteral("This account operation is not available with this server."));
}

}  // namespace qv::platform::auth
