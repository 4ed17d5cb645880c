/*
 * Signs users up, in and out, changes their accounts and issues and checks their ID tokens, for
 * one current user at a time. When m_remote is set, user operations go to a server and the results
 * are mirrored here; otherwise they work on the local account store. Local sign-ins of all kinds
 * end in startSession, which replaces the stored session token, fills m_current and notifies the
 * state stream; endSession undoes this. Account changes write to the store first and then re-read
 * m_current from it. The cached ID token must be dropped whenever something it carries changes,
 * and tokens are revoked by moving the account's valid-after time.
 */
#include "platform/auth/auth.h"

#include <sodium.h>

#include <QDebug>

#include "platform/async/clock.h"
#include "platform/auth/account_conversions.h"
#include "platform/auth/auth_action_mailer.h"
#include "platform/auth/auth_exception.h"
#include "platform/auth/email_address.h"
#include "platform/auth/hashing_pool.h"
#include "platform/auth/remote_accounts.h"
#include "platform/auth/secure_random.h"
#include "platform/device/secure_random.h"

namespace qv::platform::auth {

namespace {

using std::chrono::system_clock;

// 62 characters carry about 5.95 bits each, so 28 evenly drawn ones give about 166 bits. New
// accounts are inserted without first looking for a uid clash.
const QString kUidAlphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
constexpr int kUidLength = 28;

// Gives the same 32-byte key for the same master and purpose, so tokens survive a restart without
// the derived keys being stored. libsodium reads exactly 8 context bytes and a master of
// crypto_kdf_KEYBYTES; neither length is checked here. Changing the context or a purpose number
// changes the key, and tokens made with the old one no longer verify.
QByteArray deriveKey(const QByteArray& master, uint64_t purpose) {
  QByteArray key(32, Qt::Uninitialized);
  crypto_kdf_derive_from_key(reinterpret_cast<unsigned char*>(key.data()), size_t(key.size()), purpose, "qvauthky",
                             reinterpret_cast<const unsigned char*>(master.constData()));
  return key;
}

bool hasProvider(const AccountRecord& account, const QString& providerId) {
  return std::any_of(account.providers.begin(), account.providers.end(),
                     [&](const ProviderLink& link) { return link.providerId == providerId; });
}

}  // namespace

// Sets just the two paths and leaves the other options at their defaults. The folder is used as
// given, with a slash added.
AuthOptions AuthOptions::inFolder(const QString& dataFolder) {
  AuthOptions options;
  options.accountsPath = dataFolder + QStringLiteral("/accounts.sqlite");
  options.sessionPath = dataFolder + QStringLiteral("/session");
  return options;
}

// Members are built in the order the class declares them, not the order written here. The clock
// and the store must come before the two token members, which need the installation key, and the
// hasher before its pool. Purposes 1 and 2 give provider tokens and ID tokens different keys from
// one master. A sealing key that does not fit makes installationKey throw, so no object is made.
Auth::Auth(AuthOptions options)
    : m_clock(options.clock ? *options.clock : async::Clock::system()),
      m_store(options.accountsPath),
      m_hasher(options.hashStrength, options.sharedPassword),
      m_hashing(std::make_unique<HashingPool>(m_hasher)),
      m_session(options.sessionPath),
      m_providerTokens(deriveKey(m_store.installationKey(options.sealingKey), 1), m_clock),
      m_idTokens(deriveKey(m_store.installationKey(options.sealingKey), 2), m_clock),
      m_remote(std::move(options.remote)) {
  // With a server the local session lookup below is skipped, although the store and its keys have
  // been opened by now.
  if (m_remote) {
    restoreClientSession();
    return;
  }
  const std::optional<QString> token = m_session.read();
  if (!token) return;
  // The session file holds the token itself and the store only its hash, so the lookup has to hash
  // first.
  const std::optional<SessionRecord> session = m_store.findSession(sha256(*token));
  const std::optional<AccountRecord> account = session ? m_store.findByUid(session->uid) : std::nullopt;
  // Covers both a session the store no longer has and one whose account was removed. The file is
  // cleared so the next start does not try the dead token again.
  if (!account) {
    m_session.clear();
    return;
  }
  // Nothing is added to m_states here: a listener gets the restored user as its first value from
  // authStateChanges.
  m_current = userOfAccount(*account);
  m_sessionProvider = session->providerId;
}

// Closing here, while the other members still exist, passes through the callbacks set up in
// authStateChanges and closes the listeners' sinks.
Auth::~Auth() { m_states.close(); }

// A listener first gets the current user, or none, and then each later change, so it need not ask
// for the state separately. The callback captures this, so the stream must not be listened to once
// the object is gone.
async::Stream<std::optional<AuthUser>> Auth::authStateChanges() const {
  return async::Stream<std::optional<AuthUser>>([this](async::Sink<std::optional<AuthUser>> sink) {
    sink.add(m_current);
    return m_states.stream().listen([sink](const std::optional<AuthUser>& user) { sink.add(user); },
                                    [sink](std::exception_ptr error) { sink.addError(error); },
                                    [sink] { sink.close(); });
  });
}

// The arguments are taken by value because the coroutine can suspend at co_await, when a reference
// to the caller's string might no longer be valid. The same holds for the other coroutines here.
async::Task<UserCredential> Auth::createUserWithEmailAndPassword(QString email, QString password) {
  if (m_remote) {
    const ClientSession session = co_await m_remote->signUp(email, password);
    co_return adoptClientSession(session, true);
  }
  const AccountRecord account = createPasswordAccount(email, password);
  co_return startSession(account.uid, kPasswordProviderId, true);
}

// Stores the account but starts no session; the caller does that. The hash is computed last
// because it is the costly step, and a bad address, a bad password or a taken address should fail
// before it.
AccountRecord Auth::createPasswordAccount(const QString& email, const QString& password) {
  const QString address = normalizedEmail(email);
  checkNewPassword(password);
  if (m_store.findByEmail(address)) {
    throw AuthException(QStringLiteral("email-already-in-use"), QStringLiteral("An account already has this address."));
  }
  const AccountRecord account = newAccount(address, m_hasher.hash(password));
  m_store.insert(account);
  return account;
}

// Builds the record without inserting it. The address decides the rest: with one, the account gets
// a password link whose provider uid is that address; without one, it is anonymous and has no
// links.
AccountRecord Auth::newAccount(const std::optional<QString>& email, const std::optional<QString>& passwordHash) const {
  const qint64 now = msSinceEpoch(m_clock.now());
  QList<ProviderLink> providers;
  if (email) providers.append({kPasswordProviderId, *email, email, std::nullopt});
  // The values are positional and must follow the field order of AccountRecord. The two flags are
  // anonymous and then emailVerified, and swapping them would still compile. tokensValidAfterMs is
  // left at its default of 0.
  return AccountRecord{randomText(kUidLength, kUidAlphabet),
                       email,
                       passwordHash,
                       std::nullopt,
                       std::nullopt,
                       !email,
                       false,
                       now,
                       now,
                       providers};
}

async::Task<UserCredential> Auth::signInWithEmailAndPassword(QString email, QString password) {
  if (m_remote) {
    const ClientSession session = co_await m_remote->signIn(email, password);
    co_return adoptClientSession(session, true);
  }
  const AccountRecord account = passwordAccount(email, password);
  co_return startSession(account.uid, kPasswordProviderId, false);
}

// The local account has no address, password or provider link, so its session token is the one way
// back to it: after signOut none of the sign-ins here can find it again.
async::Task<UserCredential> Auth::signInAnonymously() {
  if (m_remote) {
    const ClientSession session = co_await m_remote->signInAnonymously();
    co_return adoptClientSession(session, true);
  }
  const qint64 now = msSinceEpoch(m_clock.now());
  AccountRecord account{randomText(kUidLength, kUidAlphabet),
                        std::nullopt,
                        std::nullopt,
                        std::nullopt,
                        std::nullopt,
                        true,
                        false,
                        now,
                        now,
                        {}};
  m_store.insert(account);
  co_return startSession(account.uid, std::nullopt, true);
}

// With a server only a password credential is forwarded; any other goes on to
// requireLocalAccounts. A provider credential then ends in one of three ways: a known link signs
// in, an address held by another account is refused, and otherwise a new account is made.
async::Task<UserCredential> Auth::signInWithCredential(AuthCredential credential) {
  if (m_remote && credential.providerId == kPasswordProviderId) {
    const ClientSession session = co_await m_remote->signIn(credential.email, credential.password);
    co_return adoptClientSession(session, true);
  }
  requireLocalAccounts();
  if (credential.providerId == kPasswordProviderId) {
    const AccountRecord account = passwordAccount(credential.email, credential.password);
    co_return startSession(account.uid, kPasswordProviderId, false);
  }
  const ProviderIdentity identity = verifyProviderCredential(credential);
  // Matched by the provider's own user id, not by address, so a user whose address changed at the
  // provider still reaches the same account.
  if (const auto linked = m_store.findByProvider(identity.providerId, identity.providerUid)) {
    co_return startSession(linked->uid, identity.providerId, false);
  }
  // Joining a provider to an existing account needs that account's own
  // sign-in first; a token alone never takes an address over.
  if (m_store.findByEmail(identity.email)) {
    throw AuthException(QStringLiteral("account-exists-with-different-credential"),
                        QStringLiteral("An account with this address signs in another way."));
  }
  const qint64 now = msSinceEpoch(m_clock.now());
  // Here emailVerified is true, since the address comes out of the verified provider token and not
  // from the caller. There is no password hash, so password sign-ins to this address fail until
  // one is set.
  AccountRecord account{randomText(kUidLength, kUidAlphabet),
                        identity.email,
                        std::nullopt,
                        identity.displayName,
                        std::nullopt,
                        false,
                        true,
                        now,
                        now,
                        {{identity.providerId, identity.providerUid, identity.email, identity.displayName}}};
  m_store.insert(account);
  co_return startSession(account.uid, identity.providerId, true);
}

async::Task<> Auth::signOut() {
  if (m_remote && m_refreshToken) {
    // Signed out here whatever the server says: a lost connection must not
    // keep a user signed in on this device.
    const QString refreshToken = *std::exchange(m_refreshToken, std::nullopt);
    // Noted before the reset, so that signing out with nobody signed in sends no event.
    const bool wasSignedIn = m_current.has_value();
    m_session.clear();
    m_current.reset();
    m_cachedIdToken.reset();
    if (wasSignedIn) m_states.add(std::nullopt);
    // Only an AuthException is swallowed and logged. Any other exception reaches the caller, by
    // which time the local state is already cleared.
    try {
      co_await m_remote->signOut(refreshToken);
    } catch (const AuthException& error) {
      qWarning().noquote() << "[signOut] the server did not end the session:" << error.code();
    }
    co_return;
  }
  const bool wasSignedIn = m_current.has_value();
  // Must come before endSession, which empties m_current. The valid-after time belongs to the
  // account, so ID tokens of its other sessions are revoked too; their session rows stay, and they
  // can get new ID tokens.
  if (m_current) revokeTokens(m_current->uid);
  endSession();
  if (wasSignedIn) m_states.add(std::nullopt);
  co_return;
}

// Proves the current user's identity again without starting a new session: locally only the last
// sign-in time moves, and no state event is sent.
async::Task<UserCredential> Auth::reauthenticateWithCredential(AuthCredential credential) {
  if (m_remote && credential.providerId == kPasswordProviderId) {
    requireCurrentUser();
    co_await m_remote->reauthenticate(credential.email, credential.password);
    // The next ID token carries the new sign-in time the server checks.
    if (!m_refreshToken) throw AuthException(QStringLiteral("no-current-user"), QStringLiteral("Nobody is signed in."));
    // Copied because the member can change while the refresh is suspended; signOut, for one,
    // empties it.
    const QString refreshToken = *m_refreshToken;
    const ClientSession session = co_await m_remote->refresh(refreshToken);
    adoptClientSession(session, false);
    co_return UserCredential{*m_current, {false, kPasswordProviderId}};
  }
  requireLocalAccounts();
  // A reference into m_current, so it is read only before refreshCurrentUser below rewrites that
  // object.
  const AuthUser& user = requireCurrentUser();
  const auto mismatch = [] {
    return AuthException(QStringLiteral("user-mismatch"), QStringLiteral("The credential is for another account."));
  };
  if (credential.providerId == kPasswordProviderId) {
    // Whether another account or none has the address, it is not this user's.
    const std::optional<AccountRecord> account = m_store.findByEmail(normalizedEmail(credential.email));
    if (!account || account->uid != user.uid) throw mismatch();
    if (credential.password.isEmpty()) {
      throw AuthException(QStringLiteral("missing-password"), QStringLiteral("No password was given."));
    }
    // Throws on a wrong password and counts it towards the same throttle as a failed sign-in.
    checkPassword(*account, credential.password);
  } else {
    const ProviderIdentity identity = verifyProviderCredential(credential);
    const std::optional<AccountRecord> account = m_store.findByProvider(identity.providerId, identity.providerUid);
    if (!account || account->uid != user.uid) throw mismatch();
  }
  // requireRecentLogin reads the time from m_current, not from the store, so the write has no
  // effect there until refreshCurrentUser has run. The cached ID token goes because it carries the
  // old sign-in time.
  m_store.setLastSignIn(user.uid, msSinceEpoch(m_clock.now()));
  m_cachedIdToken.reset();
  refreshCurrentUser();
  co_return UserCredential{*m_current, {false, credential.providerId}};
}

// Changes nothing on the account yet: the new address is stored with the code and takes effect in
// applyActionCode, once the link sent to that address is used.
async::Task<> Auth::verifyBeforeUpdateEmail(QString newEmail) {
  if (m_remote) {
    requireCurrentUser();
    co_await m_remote->verifyEmailChange(newEmail);
    co_return;
  }
  const AuthUser& user = requireCurrentUser();
  requireRecentLogin();
  const QString address = normalizedEmail(newEmail);
  const std::optional<AccountRecord> holder = m_store.findByEmail(address);
  // The user's own present address is let through.
  if (holder && holder->uid != user.uid) {
    throw AuthException(QStringLiteral("email-already-in-use"), QStringLiteral("An account already has this address."));
  }
  // Asked for before the code is issued, so that without a mailer no code is left in the store
  // that nobody will receive.
  AuthActionMailer& mailer = requireMailer();
  mailer.sendEmailChangeConfirmation(address, issueActionCode(user.uid, kChangeEmailAction, address));
  co_return;
}

async::Task<> Auth::updatePassword(QString newPassword) {
  if (m_remote) {
    requireCurrentUser();
    const AuthUser user = co_await m_remote->updatePassword(newPassword);
    m_current = user;
    m_cachedIdToken.reset();  // the server revoked it with the old password
    co_return;
  }
  // A copy, because refreshCurrentUser below replaces m_current while the uid is still needed.
  const AuthUser user = requireCurrentUser();
  requireRecentLogin();
  checkNewPassword(newPassword);
  setPassword(user.uid, newPassword);
  // The session itself stays, so the user remains signed in, and the next getIdToken issues a
  // token with the new valid-after time.
  revokeTokens(user.uid);
  refreshCurrentUser();
  co_return;
}

async::Task<> Auth::updateDisplayName(std::optional<QString> displayName) {
  if (m_remote) {
    requireCurrentUser();
    const AuthUser user = co_await m_remote->updateDisplayName(displayName);
    m_current = user;
    co_return;
  }
  // The cached ID token is kept, as the display name is not among the values it is issued with.
  m_store.setDisplayName(requireCurrentUser().uid, displayName);
  refreshCurrentUser();
  co_return;
}

async::Task<> Auth::reload() {
  if (m_remote) {
    requireCurrentUser();
    std::optional<AuthUser> user;
    try {
      user = co_await m_remote->reload();
    } catch (const AuthException& error) {
      // Only a missing account ends the session. Other errors, such as a lost connection, leave
      // the user signed in.
      if (error.code() == QStringLiteral("user-not-found")) endClientSession();
      throw;
    }
    m_current = user;
    co_return;
  }
  const QString uid = requireCurrentUser().uid;
  // Looked up here because refreshCurrentUser would just empty m_current for a missing account,
  // leaving the session file in place and listeners uninformed.
  if (!m_store.findByUid(uid)) {
    endSession();
    m_states.add(std::nullopt);
    throw AuthException(QStringLiteral("user-not-found"), QStringLiteral("The account no longer exists."));
  }
  refreshCurrentUser();
  co_return;
}

async::Task<> Auth::deleteUser() {
  if (m_remote) {
    requireCurrentUser();
    co_await m_remote->deleteUser();
    endClientSession();
    co_return;
  }
  // A copy, as endSession destroys the user it comes from.
  const QString uid = requireCurrentUser().uid;
  requireRecentLogin();
  // Done before the session ends, so an exception from the store leaves the user signed in.
  m_store.remove(uid);
  endSession();
  m_states.add(std::nullopt);
  co_return;
}

async::Task<QString> Auth::getIdToken(bool forceRefresh) {
  const AuthUser& user = requireCurrentUser();
  const auto now = m_clock.now();
  if (m_remote) {
    // The margin is strict: a token expiring at 13:00 is reused at 12:54, but at 12:55 exactly a
    // new one is fetched.
    if (!forceRefresh && m_cachedIdToken && m_cachedIdTokenExpiry - std::chrono::minutes(5) > now)
      co_return QString(*m_cachedIdToken);
    if (!m_refreshToken) throw AuthException(QStringLiteral("no-current-user"), QStringLiteral("Nobody is signed in."));
    const QString refreshToken = *m_refreshToken;
    std::optional<ClientSession> session;
    try {
      session = co_await m_remote->refresh(refreshToken);
    } catch (const AuthException& error) {
      // The server ended the session (signed out elsewhere, account gone).
      if (error.code() == QStringLiteral("user-token-expired") && m_refreshToken == refreshToken) endClientSession();
      throw;
    }
    adoptClientSession(*session, false);
    co_return QString(session->idToken);
  }
  // A cached token is handed out only while it has minutes left, so a caller
  // never gets one that lapses in flight.
  // Copies: QCoro's return_value moves from a non-const lvalue.
  // A revocation elsewhere (another session on the same accounts) ends the cached one too.
  const std::optional<AccountRecord> account = m_store.findByUid(user.uid);
  const qint64 validAfter = account ? account->tokensValidAfterMs : 0;
  // The cached token is reused only while the stored valid-after time equals the one it was issued
  // with. If it was issued with 0 and a revocation moved the store to 5000, the two differ and a
  // new token is made, however long the old one had left.
  if (!forceRefresh && m_cachedIdToken && m_cachedIdTokenValidAfter == validAfter &&
      m_cachedIdTokenExpiry - std::chrono::minutes(5) > now) {
    co_return QString(*m_cachedIdToken);
  }
  // The expiry and valid-after time are kept beside the token because the check above judges the
  // cached token by them. The valid-after time also goes into the token itself, where
  // checkNotRevoked reads it.
  m_cachedIdTokenExpiry = now + IdTokens::kLifetime;
  m_cachedIdTokenValidAfter = validAfter;
  m_cachedIdToken = m_idTokens.issue(
      {user.uid, user.email, m_sessionProvider, user.metadata.lastSignInTime, m_cachedIdTokenExpiry, validAfter});
  co_return QString(*m_cachedIdToken);
}

async::Task<> Auth::sendPasswordResetEmail(QString email, std::optional<QString> continueUrl) {
  if (m_remote) {
    co_await m_remote->sendPasswordReset(email);
    co_return;
  }
  const QString address = normalizedEmail(email);
  // Asked for before the account lookup, so a missing mail service gives the same error whether or
  // not the address has an account.
  AuthActionMailer& mailer = requireMailer();
  const std::optional<AccountRecord> account = m_store.findByEmail(address);
  // An unknown address ends without an error, just as a sent mail does, so the caller does not
  // learn which addresses have accounts.
  if (!account) co_return;
  mailer.sendPasswordReset(address, issueActionCode(account->uid, kResetPasswordAction, std::nullopt), continueUrl);
}

async::Task<> Auth::confirmPasswordReset(QString code, QString newPassword) {
  if (m_remote) {
    co_await m_remote->confirmPasswordReset(code, newPassword);
    co_return;
  }
  // Checked first, so a rejected password leaves the code usable.
  checkNewPassword(newPassword);
  // Uses the code up. The reset signs nobody in; the user signs in afterwards with the new
  // password.
  const ActionCodeRecord action = takeActionCode(code, kResetPasswordAction);
  setPassword(action.uid, newPassword);
  finishPasswordReset(action.uid);
  co_return;
}

// To be called once the new password is stored, since it revokes the tokens that came before it.
void Auth::finishPasswordReset(const QString& uid) {
  // Every other reset link of the account stops working, and so does every
  // ID token issued before the new password.
  m_store.removeActionCodes(uid, kResetPasswordAction);
  revokeTokens(uid);
  // Without this, someone who reset the password after too many wrong guesses would still be
  // throttled when signing in with the new one.
  if (const std::optional<AccountRecord> account = m_store.findByUid(uid); account && account->email)
    m_store.clearFailedSignIns(*account->email);
  if (m_current && m_current->uid == uid) refreshCurrentUser();
}

async::Task<> Auth::applyActionCode(QString code) {
  if (m_remote) {
    co_await m_remote->applyActionCode(code);
    // The link may be opened where nobody is signed in. The server has made the change by then,
    // and there is no user here to update.
    if (!m_current) co_return;
    // The next ID token carries the new address.
    m_cachedIdToken.reset();
    const AuthUser user = co_await m_remote->reload();
    m_current = user;
    co_return;
  }
  // The code is used up before the address is checked, so a change refused below needs a new mail.
  const ActionCodeRecord action = takeActionCode(code, kChangeEmailAction);
  const QString address = action.newEmail.value_or(QString());
  // Checked again because another account may have taken the address since verifyBeforeUpdateEmail
  // sent the mail.
  const std::optional<AccountRecord> holder = m_store.findByEmail(address);
  if (holder && holder->uid != action.uid) {
    throw AuthException(QStringLiteral("email-already-in-use"), QStringLiteral("An account already has this address."));
  }
  m_store.setEmail(action.uid, address);
  if (m_current && m_current->uid == action.uid) {
    refreshCurrentUser();
    m_cachedIdToken.reset();  // the next token carries the new address
  }
  co_return;
}

// Two separate checks: the token on its own, then its account in the store. The second can be
// repeated through checkNotRevoked without verifying the token again.
VerifiedIdToken Auth::verifyIdToken(const QString& idToken) const {
  VerifiedIdToken verified = m_idTokens.verify(idToken);
  checkNotRevoked(verified);
  return verified;
}

void Auth::checkNotRevoked(const VerifiedIdToken& token) const {
  const std::optional<qint64> validAfter = m_store.tokensValidAfter(token.uid);
  if (!validAfter) {
    throw AuthException(QStringLiteral("user-not-found"), QStringLiteral("The token's account no longer exists."));
  }
  // Tested for equality, not against the issue time, so even a revocation within the same
  // millisecond counts. If the stored value is 1000 and tokens are revoked at 1000, it becomes
  // 1001, and a token carrying 1000 fails.
  if (token.tokensValidAfterMs != *validAfter) {
    throw AuthException(QStringLiteral("id-token-revoked"), QStringLiteral("The ID token was revoked."));
  }
}

quint64 Auth::revocationCount() const { return m_store.revocationCount(); }

// Unlike deleteUser it asks for no recent sign-in and takes any uid, so the caller must have
// settled that the deletion is allowed. Listeners are told only if the account was the current
// user's.
void Auth::deleteAccount(const QString& uid) {
  m_store.remove(uid);
  if (m_current && m_current->uid == uid) {
    endSession();
    m_states.add(std::nullopt);
  }
}

QList<ProviderLink> Auth::providerAccounts(const QString& providerId) const {
  return m_store.linksOfProvider(providerId);
}

// The uid must belong to a stored account: refreshCurrentUser leaves m_current empty otherwise,
// and the return reads through it.
UserCredential Auth::startSession(const QString& uid, const std::optional<QString>& providerId, bool isNewUser) {
  // The file holds one token. Its old session row is removed before write replaces the token, or
  // the row would stay behind with nobody holding its token.
  if (const auto previous = m_session.read()) m_store.removeSession(sha256(*previous));
  const qint64 now = msSinceEpoch(m_clock.now());
  // Written before refreshCurrentUser, so that m_current carries the new sign-in time.
  m_store.setLastSignIn(uid, now);
  const QString token = device::secureRandomToken();
  // The row goes in before the file is written, so the file does not name a session the store has
  // yet to learn of.
  m_store.addSession(sha256(token), {uid, providerId, now});
  m_session.write(token);
  m_sessionProvider = providerId;
  m_cachedIdToken.reset();
  refreshCurrentUser(uid);
  m_states.add(m_current);
  return {*m_current, {isNewUser, providerId}};
}

// Sends no state event; callers add one themselves, as signOut does only if a user was signed in.
// The token must be read before the file is cleared, because it is needed to find the session row.
void Auth::endSession() {
  if (const auto token = m_session.read()) m_store.removeSession(sha256(*token));
  m_session.clear();
  m_current.reset();
  m_sessionProvider.reset();
  m_cachedIdToken.reset();
}

// An unknown address, an account without a password and a wrong password
// all fail "invalid-credential" after one password hash, and all count
// towards the address's throttle: the answer reveals no accounts.
AccountRecord Auth::passwordAccount(const QString& email, const QString& password) {
  const QString address = normalizedEmail(email);
  if (password.isEmpty())
    throw AuthException(QStringLiteral("missing-password"), QStringLiteral("No password was given."));
  const std::optional<AccountRecord> account = m_store.findByEmail(address);
  if (!account) {
    const auto now = m_clock.now();
    // The same limit as in checkPassword, applied here as well so that an unknown address gets
    // throttled just like a known one.
    if (m_store.failedSignInsSince(address, msSinceEpoch(now - kFailedSignInWindow)) >= kMaxFailedSignIns) {
      throw AuthException(QStringLiteral("too-many-requests"),
                          QStringLiteral("Too many failed sign-ins for this account; try again later."));
    }
    m_hasher.verifyNothing(password);
    // Ends in a throw, so the code below is reached only with an account.
    refuseSignIn(address);
  }
  checkPassword(*account, password);
  return *account;
}

// Records the failure before throwing. Attempts turned away with "too-many-requests" do not get
// here, so trying again while throttled does not prolong the wait.
void Auth::refuseSignIn(const QString& address) {
  m_store.addFailedSignIn(address, msSinceEpoch(m_clock.now()));
  throw AuthException(QStringLiteral("invalid-credential"), QStringLiteral("The e-mail or the password is wrong."));
}

void Auth::setPassword(const QString& uid, const QString& password) { storePasswordHash(uid, m_hasher.hash(password)); }

// Takes a finished hash, so the hashing can be done apart from the store write.
void Auth::storePasswordHash(const QString& uid, const QString& hash) {
  m_store.setPasswordHash(uid, hash);
  // An account that signed in only by provider gains the password method.
  const std::optional<AccountRecord> account = m_store.findByUid(uid);
  // The link is added once: an account that already has the password method keeps its link. An
  // account without an address gets the hash but no link, since the link's provider uid is the
  // address.
  if (account && account->email && !hasProvider(*account, kPasswordProviderId)) {
    m_store.addProvider(uid, {kPasswordProviderId, *account->email, account->email, std::nullopt});
  }
}

void Auth::checkPassword(const AccountRecord& account, const QString& password) {
  const auto now = m_clock.now();
  // An account without an address is throttled under its uid, so its failures are counted as well.
  const QString address = account.email.value_or(account.uid);
  // Comes before the hashing, so a throttled attempt costs no hash, and even the right password is
  // refused until enough failures have left the window.
  if (m_store.failedSignInsSince(address, msSinceEpoch(now - kFailedSignInWindow)) >= kMaxFailedSignIns) {
    throw AuthException(QStringLiteral("too-many-requests"),
                        QStringLiteral("Too many failed sign-ins for this account; try again later."));
  }
  if (!account.passwordHash) {
    m_hasher.verifyNothing(password);
    refuseSignIn(address);
  }
  if (!m_hasher.verify(*account.passwordHash, password)) refuseSignIn(address);
  // A success wipes the count, so the limit applies to failures since the last good sign-in.
  m_store.clearFailedSignIns(address);
}

ProviderIdentity Auth::verifyProviderCredential(const AuthCredential& credential) const {
  if (credential.providerId != kGoogleProviderId && credential.providerId != kAppleProviderId) {
    throw AuthException(QStringLiteral("operation-not-allowed"),
                        QStringLiteral("Sign-in with %1 is not available.").arg(credential.providerId));
  }
  ProviderIdentity identity = m_providerTokens.verify(credential.idToken, credential.providerId);
  // The caller keeps the raw nonce and the token carries its hash, so a token obtained for another
  // sign-in does not match. An empty raw nonce is refused without comparing. Google tokens skip
  // this check.
  if (credential.providerId == kAppleProviderId &&
      (credential.rawNonce.isEmpty() || identity.hashedNonce != sha256Hex(credential.rawNonce))) {
    throw AuthException(QStringLiteral("missing-or-invalid-nonce"),
                        QStringLiteral("The nonce does not match the one in the ID token."));
  }
  return identity;
}

// The reference points into m_current and lasts until a sign-out or refresh changes it. Callers
// that need the user beyond that point copy it first.
const AuthUser& Auth::requireCurrentUser() const {
  if (!m_current) throw AuthException(QStringLiteral("no-current-user"), QStringLiteral("Nobody is signed in."));
  return *m_current;
}

void Auth::requireRecentLogin() const {
  // A sign-in exactly as old as the window still passes; only an older one is refused.
  if (m_clock.now() - requireCurrentUser().metadata.lastSignInTime > kRecentLoginWindow) {
    throw AuthException(QStringLiteral("requires-recent-login"),
                        QStringLiteral("This needs a sign-in within the last %1 minutes.")
                            .arg(std::chrono::minutes(kRecentLoginWindow).count()));
  }
}

AuthActionMailer& Auth::requireMailer() const {
  if (!m_mailer)
    throw AuthException(QStringLiteral("operation-not-allowed"), QStringLiteral("No mail service is set up."));
  return *m_mailer;
}

// The store gets the hash only, so the returned code exists nowhere else and must go into the mail
// now.
QString Auth::issueActionCode(const QString& uid, const QString& kind, const std::optional<QString>& newEmail) {
  const QString code = device::secureRandomToken();
  m_store.addActionCode(sha256(code), {uid, kind, newEmail, msSinceEpoch(m_clock.now() + kActionCodeLifetime)});
  return code;
}

ActionCodeRecord Auth::takeActionCode(const QString& code, const QString& kind) {
  const std::optional<ActionCodeRecord> action = m_store.takeActionCode(sha256(code), kind);
  if (!action)
    throw AuthException(QStringLiteral("invalid-action-code"), QStringLiteral("The link is not valid or was used."));
  // The store has removed the code by this point, so a second try with an expired one fails as
  // "invalid-action-code". A code expiring at 5000 works at 4999 and is expired at 5000.
  if (action->expiresAtMs <= msSinceEpoch(m_clock.now())) {
    throw AuthException(QStringLiteral("expired-action-code"), QStringLiteral("The link has expired."));
  }
  return *action;
}

void Auth::revokeTokens(const QString& uid) {
  m_store.revokeTokens(uid, msSinceEpoch(m_clock.now()));
  if (m_current && m_current->uid == uid) m_cachedIdToken.reset();
}

void Auth::refreshCurrentUser() {
  if (m_current) refreshCurrentUser(m_current->uid);
}

// Re-reads the whole account and sends no state event. The uid may be a reference into m_current
// itself, as in the overload above, so it must not be read after m_current is assigned or reset.
void Auth::refreshCurrentUser(const QString& uid) {
  const std::optional<AccountRecord> account = m_store.findByUid(uid);
  if (account) {
    m_current = userOfAccount(*account);
  } else {
    m_current.reset();
  }
}

}  // namespace qv::platform::auth
