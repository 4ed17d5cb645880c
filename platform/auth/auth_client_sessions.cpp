// The server's sign-ins for apps over their connections, and an app's side
// of them (Auth with AuthOptions::remote).
#include <QCborValue>
#include <QtGlobal>

#include "platform/async/clock.h"
#include "platform/auth/account_conversions.h"
#include "platform/auth/auth.h"
#include "platform/auth/auth_action_mailer.h"
#include "platform/auth/auth_exception.h"
#include "platform/auth/email_address.h"
#include "platform/auth/hashing_pool.h"
#include "platform/auth/remote_accounts.h"
#include "platform/auth/secure_random.h"
#include "platform/device/secure_random.h"

namespace qv::platform::auth {

// Address and password are checked before the hashing, so a refused sign-up costs no hash. The
// arguments come by value because the coroutine still uses them after it was suspended, when a
// caller's own strings may be gone.
async::Task<ClientSession> Auth::signUpClient(QString email, QString password) {
  const QString address = normalizedEmail(email);
  checkNewPassword(password);
  // Shared by the lookup before the hashing and the one after it, so both refusals read the same.
  const auto taken = [] {
    return AuthException(QStringLiteral("email-already-in-use"),
                         QStringLiteral("An account already has this address."));
  };
  if (m_store.findByEmail(address)) throw taken();
  const QString hash = co_await m_hashing->hash(password);
  // Another sign-up may have taken the address while this one hashed.
  if (m_store.findByEmail(address)) throw taken();
  // No co_await stands between the second lookup and the insert, so no other coroutine on this
  // thread can take the address in between. Keep it that way.
  const AccountRecord account = newAccount(address, hash);
  m_store.insert(account);
  co_return startClientSession(account.uid, kPasswordProviderId, true);
}

// Looks up the account, counts the attempt, then waits for the password check on the hashing
// threads. Other requests run during that wait, so whatever must hold for them is stored before
// it.
async::Task<ClientSession> Auth::signInClient(QString email, QString password) {
  const QString address = normalizedEmail(email);
  if (password.isEmpty())
    throw AuthException(QStringLiteral("missing-password"), QStringLiteral("No password was given."));
  // An unknown address and an account without a password fail as a wrong
  // password does, after as long: the answer reveals no accounts.
  const std::optional<AccountRecord> account = m_store.findByEmail(address);
  // The key of the throttle: the stored address of a found account, its uid when it has none, and
  // the normalized input for an unknown address, so guesses at a missing account run into the same
  // limit.
  const QString throttled = account ? account->email.value_or(account->uid) : address;
  // Has to stay before the co_await. With five requests still waiting for their hash, five
  // attempts are already on record and the sixth is refused; counted afterwards, all six would get
  // through.
  countSignInAttempt(throttled);
  const std::optional<QString> storedHash = account ? account->passwordHash : std::nullopt;
  const bool matches = co_await m_hashing->verify(storedHash, password);
  if (!matches)
    throw AuthException(QStringLiteral("invalid-credential"), QStringLiteral("The e-mail or the password is wrong."));
  // Takes back the attempt counted above along with earlier failures: after four wrong passwords
  // and a right one the count starts from zero again.
  m_store.clearFailedSignIns(throttled);
  // Reading account here relies on verify answering false when there is no stored hash; an unknown
  // address has left by the throw above.
  co_return startClientSession(account->uid, kPasswordProviderId, false);
}

// Each call inserts a new account with neither address nor password, so no password sign-in leads
// back to it; the refresh token in the answer does.
ClientSession Auth::signInAnonymousClient() {
  const AccountRecord account = newAccount(std::nullopt, std::nullopt);
  m_store.insert(account);
  return startClientSession(account.uid, std::nullopt, true);
}

// Failures at minutes 0, 1, 2, 3 and 4 make an attempt at minute 5 find five in the 15-minute
// window and throw. Half a minute past 15 the first has dropped out, four remain, and the attempt
// goes through.
void Auth::countSignInAttempt(const QString& address) {
  const auto now = m_clock.now();
  if (m_store.failedSignInsSince(address, msSinceEpoch(now - kFailedSignInWindow)) >= kMaxFailedSignIns) {
    throw AuthException(QStringLiteral("too-many-requests"),
                        QStringLiteral("Too many failed sign-ins for this account; try again later."));
  }
  // Reached by admitted attempts alone: a refused one is not recorded, so asking again while
  // throttled does not prolong the wait.
  m_store.addFailedSignIn(address, msSinceEpoch(now));
}

// The order matters: refreshClient builds the answer from the store, so the sign-in time and the
// session record must both be there before it is called. The first ID token then already carries
// this sign-in's time.
ClientSession Auth::startClientSession(const QString& uid, const std::optional<QString>& providerId, bool isNewUser) {
  const qint64 now = msSinceEpoch(m_clock.now());
  m_store.setLastSignIn(uid, now);
  const QString refreshToken = device::secureRandomToken();
  // refreshClient and signOutClient hash the token they are given in the same way to find this
  // record.
  m_store.addSession(sha256(refreshToken), {uid, providerId, now});
  ClientSession session = refreshClient(refreshToken);
  // refreshClient reports isNewUser as false, so the real value is put in afterwards.
  session.credential.additionalUserInfo = {isNewUser, providerId};
  return session;
}

// Needs both the session record and its account; if either is missing, the app gets the same
// answer. The refresh token is handed back unchanged, and the user is read anew, so a changed name
// or address reaches the app with its next refresh.
ClientSession Auth::refreshClient(const QString& refreshToken) {
  const std::optional<SessionRecord> record = m_store.findSession(sha256(refreshToken));
  const std::optional<AccountRecord> account = record ? m_store.findByUid(record->uid) : std::nullopt;
  if (!account) {
    throw AuthException(QStringLiteral("user-token-expired"), QStringLiteral("Sign in again to continue."));
  }
  const AuthUser user = userOfAccount(*account);
  const auto expiry = m_clock.now() + IdTokens::kLifetime;
  // The sign-in time comes from the account, not from the clock: a refresh ten minutes after the
  // sign-in yields a token that is still ten minutes old to requireRecentClientLogin. The
  // account's current tokensValidAfterMs goes in as well.
  const QString idToken = m_idTokens.issue(
      {user.uid, user.email, record->providerId, user.metadata.lastSignInTime, expiry, account->tokensValidAfterMs});
  return ClientSession{{user, {false, record->providerId}}, idToken, expiry, refreshToken};
}

// An unknown token returns quietly, so signing out twice does no harm. The record is read before
// it is removed because its uid is needed for the revocation, which reaches the ID tokens of the
// account's other sessions too.
void Auth::signOutClient(const QString& refreshToken) {
  const std::optional<SessionRecord> record = m_store.findSession(sha256(refreshToken));
  if (!record) return;
  m_store.removeSession(sha256(refreshToken));
  revokeTokens(record->uid);
}

// The limit itself still passes: with a sign-in at 12:00:00, a call at 12:05:00 is accepted and
// one at 12:05:01 is refused.
void Auth::requireRecentClientLogin(const VerifiedIdToken& caller) const {
  if (m_clock.now() - caller.authTime > kRecentLoginWindow) {
    throw AuthException(QStringLiteral("requires-recent-login"),
                        QStringLiteral("This needs a sign-in within the last %1 minutes.")
                            .arg(std::chrono::minutes(kRecentLoginWindow).count()));
  }
}

// Confirms the password of the caller's own account and renews its sign-in time, without starting
// a session. The uid is compared before the attempt is counted, so naming another account's
// address does not use up that account's attempts.
async::Task<> Auth::reauthenticateClient(VerifiedIdToken caller, QString email, QString password) {
  const std::optional<AccountRecord> account = m_store.findByEmail(normalizedEmail(email));
  // Whether another account or none has the address, it is not this user's.
  if (!account || account->uid != caller.uid) {
    throw AuthException(QStringLiteral("user-mismatch"), QStringLiteral("The credential is for another account."));
  }
  if (password.isEmpty())
    throw AuthException(QStringLiteral("missing-password"), QStringLiteral("No password was given."));
  const QString throttled = account->email.value_or(account->uid);
  countSignInAttempt(throttled);
  const bool matches = co_await m_hashing->verify(account->passwordHash, password);
  if (!matches)
    throw AuthException(QStringLiteral("invalid-credential"), QStringLiteral("The e-mail or the password is wrong."));
  m_store.clearFailedSignIns(throttled);
  // refreshClient copies this time into the next ID token; the token behind `caller` keeps its old
  // one.
  m_store.setLastSignIn(caller.uid, msSinceEpoch(m_clock.now()));
}

// Both checks run before the costly hash. The revocation covers the token the caller came with, so
// the app needs a refresh before its next call.
async::Task<AuthUser> Auth::updateClientPassword(VerifiedIdToken caller, QString newPassword) {
  requireRecentClientLogin(caller);
  checkNewPassword(newPassword);
  const QString hash = co_await m_hashing->hash(newPassword);
  storePasswordHash(caller.uid, hash);
  revokeTokens(caller.uid);
  co_return clientUser(caller);
}

// Leaves the account's address as it is; the change waits for the code to come back. Asking for
// the address the account already has is let through, since its holder is the caller.
void Auth::sendClientEmailChange(const VerifiedIdToken& caller, const QString& newEmail) {
  requireRecentClientLogin(caller);
  const QString address = normalizedEmail(newEmail);
  const std::optional<AccountRecord> holder = m_store.findByEmail(address);
  if (holder && holder->uid != caller.uid) {
    throw AuthException(QStringLiteral("email-already-in-use"), QStringLiteral("An account already has this address."));
  }
  // Fetched before the code is issued, so without a mailer the call fails and no code is made that
  // nobody could receive.
  AuthActionMailer& mailer = requireMailer();
  mailer.sendEmailChangeConfirmation(address, issueActionCode(caller.uid, kChangeEmailAction, address));
}

// The account is read back after the write, so the answer shows what the store now holds.
AuthUser Auth::updateClientDisplayName(const VerifiedIdToken& caller, const std::optional<QString>& displayName) {
  m_store.setDisplayName(caller.uid, displayName);
  return clientUser(caller);
}

// Reads the store rather than the token's claims, so changes made since the token was issued show
// up.
AuthUser Auth::clientUser(const VerifiedIdToken& caller) const {
  const std::optional<AccountRecord> account = m_store.findByUid(caller.uid);
  if (!account) throw AuthException(QStringLiteral("user-not-found"), QStringLiteral("The account no longer exists."));
  return userOfAccount(*account);
}

void Auth::deleteClientAccount(const VerifiedIdToken& caller) {
  requireRecentClientLogin(caller);
  m_store.remove(caller.uid);
}

async::Task<> Auth::confirmClientPasswordReset(QString code, QString newPassword) {
  // Checked first, so a rejected password leaves the code usable.
  checkNewPassword(newPassword);
  // Taken before the co_await, so a second request with the same code finds it spent while the
  // first is still hashing.
  const ActionCodeRecord action = takeActionCode(code, kResetPasswordAction);
  const QString hash = co_await m_hashing->hash(newPassword);
  storePasswordHash(action.uid, hash);
  finishPasswordReset(action.uid);
}

// Writes the file before touching the members, so a write that throws leaves the state in memory
// as it was. Listeners are told last and find user, refresh token and ID token already in place.
UserCredential Auth::adoptClientSession(const ClientSession& session, bool signIn) {
  saveClientSession(session);
  m_current = session.credential.user;
  m_refreshToken = session.refreshToken;
  m_cachedIdToken = session.idToken;
  m_cachedIdTokenExpiry = session.idTokenExpiry;
  if (signIn) m_states.add(m_current);
  return session.credential;
}

// The session file holds the user and the refresh token, never an ID
// token: the first one after a restart comes from a refresh.
void Auth::saveClientSession(const ClientSession& session) {
  // Works on a copy, because adoptClientSession still needs the ID token and its expiry after this
  // call.
  ClientSession kept = session;
  kept.idToken.clear();
  kept.idTokenExpiry = {};
  // Base64 is plain ASCII, so the Latin-1 conversion loses nothing; restoreClientSession undoes
  // the same steps backwards.
  m_session.write(QString::fromLatin1(encodeClientSession(kept).toCborValue().toCbor().toBase64()));
}

// Sets the user and the refresh token but no cached ID token, and adds nothing to m_states.
void Auth::restoreClientSession() {
  const std::optional<QString> stored = m_session.read();
  if (!stored) return;
  try {
    const QCborValue value = QCborValue::fromCbor(QByteArray::fromBase64(stored->toLatin1()));
    // Damaged CBOR comes out as a value that is not a map. Throwing here sends it through the same
    // catch as a failed decode.
    if (!value.isMap()) throw AuthException(QStringLiteral("internal-error"), QStringLiteral("not a map"));
    ClientSession session = decodeClientSession(value.toMap());
    if (session.refreshToken.isEmpty() || session.credential.user.uid.isEmpty())
      throw AuthException(QStringLiteral("internal-error"), QStringLiteral("incomplete"));
    // Assigned after the checks, so a damaged file leaves both members unset rather than one of
    // them.
    m_current = std::move(session.credential.user);
    m_refreshToken = std::move(session.refreshToken);
  } catch (const AuthException&) {
    // A damaged file signs this installation out; it never keeps it from starting.
    qWarning("[auth] the saved session could not be read; signed out");
    // Cleared so that the next start does not meet the same damaged content.
    m_session.clear();
  }
}

// Notes the earlier state before the reset, so a call while signed out sends no second signed-out
// event. Listeners are told last and already find no current user.
void Auth::endClientSession() {
  const bool wasSignedIn = m_current.has_value();
  m_session.clear();
  m_current.reset();
  m_refreshToken.reset();
  m_cachedIdToken.reset();
  if (wasSignedIn) m_states.add(std::nullopt);
}

// For operations that work on the local account store: passes without a remote and fails when the
// accounts live on the server.
void Auth::requireLocalAccounts() const {
  if (!m_remote) return;
  throw AuthException(QStringLiteral("operation-not-allowed"),
                      QStringLiteral("This account operation is not available with this server."));
}

}  // namespace qv::platform::auth
