#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "platform/async/stream.h"
#include "platform/async/task.h"
#include "platform/auth/account_store.h"
#include "platform/auth/auth_credential.h"
#include "platform/auth/auth_user.h"
#include "platform/auth/client_session.h"
#include "platform/auth/id_tokens.h"
#include "platform/auth/password_hasher.h"
#include "platform/auth/provider_tokens.h"
#include "platform/auth/session_file.h"

namespace qv::platform::auth {

class AuthActionMailer;
class HashingPool;
class RemoteAccounts;

struct AuthOptions {
  QString accountsPath = QStringLiteral(":memory:");
  // Empty: the session ends with this object. With `remote`, it keeps the
  // server's refresh token and the signed-in user.
  QString sessionPath;
  PasswordHasher::Strength hashStrength = PasswordHasher::Strength::moderate;
  async::Clock* clock = nullptr;  // the system clock when none
  // Set: accounts live on the backend server and every account operation
  // goes over the connection; sign-in with Google or Apple fails
  // "operation-not-allowed" (their identity source is the server's).
  std::shared_ptr<RemoteAccounts> remote;
  // Set (kSealingKeyBytes, the backend server's key file): the signing key of
  // ID tokens is kept sealed by it in the accounts store; a store whose key
  // does not open with it fails AuthException "wrong-sealing-key". Empty:
  // kept as it is (the app's own store in its owner-only data folder).
  QByteArray sealingKey;
  // The one password of the accounts this process creates in bulk (the demo
  // seed's), hashed once for all of them; empty everywhere else.
  QString sharedPassword;

  // The app's layout: accounts.sqlite and the session file in the data folder.
  static AuthOptions inFolder(const QString& dataFolder);
};

// The authentication service: accounts, the persisted session of this
// installation and the auth state. Every failure is an AuthException.
// Operations on "the current user" fail "no-current-user" when signed out.
class Auth {
 public:
  static constexpr std::chrono::minutes kRecentLoginWindow{5};
  static constexpr int kMaxFailedSignIns = 5;
  static constexpr std::chrono::minutes kFailedSignInWindow{15};
  static constexpr std::chrono::hours kActionCodeLifetime{1};
  static constexpr int kMinPasswordLength = 8;
  // Longer passwords are refused unhashed: hashing one costs time and memory
  // by its length, and no one types more.
  static constexpr qsizetype kMaxPasswordBytes = PasswordHasher::kMaxPasswordBytes;

  explicit Auth(AuthOptions options = {});
  ~Auth();
  Auth(const Auth&) = delete;
  Auth& operator=(const Auth&) = delete;

  std::optional<AuthUser> currentUser() const { return m_current; }
  // The current user at once, then every sign-in and sign-out. Valid while
  // this object lives.
  async::Stream<std::optional<AuthUser>> authStateChanges() const;

  async::Task<UserCredential> createUserWithEmailAndPassword(QString email, QString password);
  async::Task<UserCredential> signInWithEmailAndPassword(QString email, QString password);
  async::Task<UserCredential> signInAnonymously();
  async::Task<UserCredential> signInWithCredential(AuthCredential credential);
  async::Task<> signOut();

  async::Task<UserCredential> reauthenticateWithCredential(AuthCredential credential);
  async::Task<> verifyBeforeUpdateEmail(QString newEmail);
  async::Task<> updatePassword(QString newPassword);
  async::Task<> updateDisplayName(std::optional<QString> displayName);
  async::Task<> reload();
  async::Task<> deleteUser();
  async::Task<QString> getIdToken(bool forceRefresh = false);

  // Mails a reset code when an account has the address; says nothing either
  // way, so the answer does not reveal which addresses have accounts. The
  // continue URL (server side only) goes into the mail for the page to lead
  // back to.
  async::Task<> sendPasswordResetEmail(QString email, std::optional<QString> continueUrl = std::nullopt);
  async::Task<> confirmPasswordReset(QString code, QString newPassword);
  // Applies an e-mail change confirmation code.
  async::Task<> applyActionCode(QString code);

  // Server side: the backend's view of a caller and of accounts. Besides a
  // forged or expired token, one issued before the account's last sign-out,
  // password change or password reset fails "id-token-revoked".
  VerifiedIdToken verifyIdToken(const QString& idToken) const;
  // The account checks of verifyIdToken alone, for claims verified before:
  // "user-not-found" once the account is gone, "id-token-revoked" after a
  // revocation since the token was issued.
  void checkNotRevoked(const VerifiedIdToken& token) const;
  // Moves with every revocation and account removal of this installation's
  // store (the one writer of its accounts): a token checked at one count
  // needs no new check while it holds.
  quint64 revocationCount() const;
  void deleteAccount(const QString& uid);
  void setActionMailer(AuthActionMailer* mailer) { m_mailer = mailer; }

  // Server side, for apps that sign in over a connection: this
  // installation's own session stays as it is. The refresh token is a
  // session of the account store (kept as its hash, so it lasts across
  // restarts); signing out ends it and revokes the account's ID tokens, as
  // an app's own sign-out does. Password hashes are worked out on threads
  // of their own, so a sign-in never holds up the event loop; a sign-in
  // counts as failed until its password is verified, so requests in flight
  // cannot pass the throttle together.
  async::Task<ClientSession> signUpClient(QString email, QString password);
  async::Task<ClientSession> signInClient(QString email, QString password);
  ClientSession signInAnonymousClient();
  // Fails "user-token-expired" for a session that ended.
  ClientSession refreshClient(const QString& refreshToken);
  void signOutClient(const QString& refreshToken);

  // Server side, the account operations of an app's signed-in user, who is
  // `caller` (from a verified ID token): the checks of the app's own
  // operations, a recent sign-in read from the token's sign-in time. After
  // a re-authentication the app fetches a new ID token to carry it.
  async::Task<> reauthenticateClient(VerifiedIdToken caller, QString email, QString password);
  async::Task<AuthUser> updateClientPassword(VerifiedIdToken caller, QString newPassword);
  void sendClientEmailChange(const VerifiedIdToken& caller, const QString& newEmail);
  AuthUser updateClientDisplayName(const VerifiedIdToken& caller, const std::optional<QString>& displayName);
  // Fails "user-not-found" once the account is gone.
  AuthUser clientUser(const VerifiedIdToken& caller) const;
  void deleteClientAccount(const VerifiedIdToken& caller);
  async::Task<> confirmClientPasswordReset(QString code, QString newPassword);

  // For the local identity stand-in: the issuer of provider ID tokens and the
  // provider accounts seen so far (to offer them again).
  const ProviderTokens& providerTokens() const { return m_providerTokens; }
  QList<ProviderLink> providerAccounts(const QString& providerId) const;

 private:
  AccountRecord createPasswordAccount(const QString& email, const QString& password);
  AccountRecord newAccount(const std::optional<QString>& email, const std::optional<QString>& passwordHash) const;
  ClientSession startClientSession(const QString& uid, const std::optional<QString>& providerId, bool isNewUser);
  void requireRecentClientLogin(const VerifiedIdToken& caller) const;
  // The throttle check, with this attempt counted as failed until it succeeds.
  void countSignInAttempt(const QString& address);
  void finishPasswordReset(const QString& uid);
  // A sign-in tells the auth state; a refresh only renews the token.
  UserCredential adoptClientSession(const ClientSession& session, bool signIn);
  // Signed out here (the server's session ended or the account is gone).
  void endClientSession();
  // The server's session this installation kept in its session file, if any.
  void restoreClientSession();
  void saveClientSession(const ClientSession& session);
  void requireLocalAccounts() const;
  UserCredential startSession(const QString& uid, const std::optional<QString>& providerId, bool isNewUser);
  void endSession();
  AccountRecord passwordAccount(const QString& email, const QString& password);
  void checkPassword(const AccountRecord& account, const QString& password);
  void setPassword(const QString& uid, const QString& password);
  void storePasswordHash(const QString& uid, const QString& hash);
  ProviderIdentity verifyProviderCredential(const AuthCredential& credential) const;
  const AuthUser& requireCurrentUser() const;
  void requireRecentLogin() const;
  AuthActionMailer& requireMailer() const;
  QString issueActionCode(const QString& uid, const QString& kind, const std::optional<QString>& newEmail);
  ActionCodeRecord takeActionCode(const QString& code, const QString& kind);
  void refreshCurrentUser();
  void refreshCurrentUser(const QString& uid);
  // Ends every ID token of the account issued so far.
  void revokeTokens(const QString& uid);
  [[noreturn]] void refuseSignIn(const QString& address);

  async::Clock& m_clock;
  AccountStore m_store;
  PasswordHasher m_hasher;
  std::unique_ptr<HashingPool> m_hashing;  // after m_hasher: its threads end first
  SessionFile m_session;
  ProviderTokens m_providerTokens;
  IdTokens m_idTokens;
  AuthActionMailer* m_mailer = nullptr;
  std::optional<AuthUser> m_current;
  std::optional<QString> m_sessionProvider;
  std::optional<QString> m_cachedIdToken;
  std::chrono::system_clock::time_point m_cachedIdTokenExpiry;
  qint64 m_cachedIdTokenValidAfter = 0;
  async::StreamController<std::optional<AuthUser>> m_states;
  std::shared_ptr<RemoteAccounts> m_remote;
  std::optional<QString> m_refreshToken;  // of the server's session, when remote
};

}  // namespace qv::platform::auth
