#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

namespace qv::platform::sqlite {
class Connection;
}

namespace qv::platform::auth {

struct ProviderLink {
  QString providerId;
  QString providerUid;
  std::optional<QString> email;
  std::optional<QString> displayName;
};

// One row of the accounts table with its linked providers. Times are
// milliseconds since the Unix epoch.
struct AccountRecord {
  QString uid;
  std::optional<QString> email;  // lower-cased
  std::optional<QString> passwordHash;
  std::optional<QString> displayName;
  std::optional<QString> photoUrl;
  bool anonymous = false;
  bool emailVerified = false;
  qint64 createdAtMs = 0;
  qint64 lastSignInAtMs = 0;
  QList<ProviderLink> providers;
  // ID tokens issued before this (revoked) stop working; it only grows.
  qint64 tokensValidAfterMs = 0;
};

struct SessionRecord {
  QString uid;
  std::optional<QString> providerId;  // how the session signed in; none for anonymous
  qint64 createdAtMs = 0;
};

// A one-time code of an e-mail action (password reset, e-mail change).
struct ActionCodeRecord {
  QString uid;
  QString kind;
  std::optional<QString> newEmail;
  qint64 expiresAtMs = 0;
};

// The accounts database: its own SQLite file, apart from the document
// database, so no client query can reach it. Secrets (sessions, action codes)
// are kept only as hashes.
class AccountStore {
 public:
  // path: a file (opened in WAL mode; it, its -wal and -shm owner-only) or ":memory:".
  explicit AccountStore(const QString& path);
  ~AccountStore();
  AccountStore(const AccountStore&) = delete;
  AccountStore& operator=(const AccountStore&) = delete;

  std::optional<AccountRecord> findByUid(const QString& uid) const;
  // The valid-after time of the account's ID tokens; none once it is gone.
  // A server reads it for every request, so its statement stays prepared.
  std::optional<qint64> tokensValidAfter(const QString& uid) const;
  std::optional<AccountRecord> findByEmail(const QString& email) const;
  std::optional<AccountRecord> findByProvider(const QString& providerId, const QString& providerUid) const;
  QList<ProviderLink> linksOfProvider(const QString& providerId) const;

  void insert(const AccountRecord& account);
  void addProvider(const QString& uid, const ProviderLink& link);
  void setPasswordHash(const QString& uid, const QString& hash);
  void setEmail(const QString& uid, const QString& email);
  void setDisplayName(const QString& uid, const std::optional<QString>& name);
  void setLastSignIn(const QString& uid, qint64 atMs);
  // Revokes every ID token issued so far: the valid-after time becomes
  // atMs, or one past its previous value when the clock has not moved on.
  void revokeTokens(const QString& uid, qint64 atMs);
  void remove(const QString& uid);
  // Counts the revocations and removals made through this store: an ID
  // token checked against the store stays checked until the count moves.
  quint64 revocationCount() const { return m_revocations.load(); }

  void addSession(const QByteArray& tokenHash, const SessionRecord& session);
  std::optional<SessionRecord> findSession(const QByteArray& tokenHash) const;
  void removeSession(const QByteArray& tokenHash);

  // Failed password sign-ins by address, whether or not an account has it,
  // so throttling reveals no accounts either.
  void addFailedSignIn(const QString& address, qint64 atMs);
  int failedSignInsSince(const QString& address, qint64 sinceMs) const;
  void clearFailedSignIns(const QString& address);

  void addActionCode(const QByteArray& codeHash, const ActionCodeRecord& code);
  // Removes and returns the code of that kind, so it works once.
  std::optional<ActionCodeRecord> takeActionCode(const QByteArray& codeHash, const QString& kind);
  // Cancels every outstanding code of that kind for the account.
  void removeActionCodes(const QString& uid, const QString& kind);

  // The installation's secret key, made on first use. With a sealing key
  // (kSealingKeyBytes) it is kept sealed by it, and a key kept plain until
  // now is sealed and its plain bytes erased from the files. Throws
  // AuthException "wrong-sealing-key" when the stored key does not open
  // with the one given, "sealing-key-required" when it is sealed and none is.
  QByteArray installationKey(const QByteArray& sealingKey = {});

 private:
  std::optional<AccountRecord> findWhere(const char* sql, const QString& a, const QString& b = {}) const;
  void transaction(const std::function<void()>& body);

  struct ValidAfterQuery;

  std::unique_ptr<sqlite::Connection> m_db;
  std::unique_ptr<ValidAfterQuery> m_validAfter;  // after m_db: finalized before it closes
  std::atomic<quint64> m_revocations{0};
};

}  // namespace qv::platform::auth
