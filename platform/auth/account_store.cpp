/*
 * Keeps accounts, provider links, sessions, action codes, failed sign-ins and the installation's
 * signing key in one SQLite database. Most methods prepare a statement, bind their values and run
 * it on the shared connection; steps that must hold together go through transaction. Sessions and
 * action codes are looked up by the hash bytes the caller passes, as no hashing is done here.
 * Removing an account relies on foreign-key cascades, which the constructor has to switch on
 * before any other work.
 */
#include "platform/auth/account_store.h"

#include <sodium.h>

#include <functional>
#include <mutex>

#include "platform/auth/auth_exception.h"
#include "platform/auth/sealed_key.h"
#include "platform/sqlite/sqlite.h"

namespace qv::platform::auth {

namespace {

using sqlite::Statement;

// Given to the connection as its error translator, so callers deal with AuthException and not with
// SQLite's own errors.
[[noreturn]] void translate(const sqlite::SqliteError& error) {
  throw AuthException(QStringLiteral("internal-error"),
                      QStringLiteral("Account store failure: %1").arg(error.message()));
}

// Run at every opening, so each statement must be harmless on a file that already has its tables.
// CREATE TABLE IF NOT EXISTS adds no column to an existing table: a new column also needs a step
// like the one in the constructor. SQLite lets a UNIQUE column hold many nulls, so accounts
// without an e-mail do not clash. The primary key of provider_links ties a provider identity to
// one account at most.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS accounts(
  uid TEXT PRIMARY KEY,
  email TEXT UNIQUE,
  password_hash TEXT,
  display_name TEXT,
  photo_url TEXT,
  anonymous INTEGER NOT NULL DEFAULT 0,
  email_verified INTEGER NOT NULL DEFAULT 0,
  created_at INTEGER NOT NULL,
  last_sign_in_at INTEGER NOT NULL,
  tokens_valid_after INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS provider_links(
  provider_id TEXT NOT NULL,
  provider_uid TEXT NOT NULL,
  uid TEXT NOT NULL REFERENCES accounts(uid) ON DELETE CASCADE,
  email TEXT,
  display_name TEXT,
  PRIMARY KEY(provider_id, provider_uid));
CREATE INDEX IF NOT EXISTS provider_links_uid ON provider_links(uid);
CREATE TABLE IF NOT EXISTS sessions(
  token_hash BLOB PRIMARY KEY,
  uid TEXT NOT NULL REFERENCES accounts(uid) ON DELETE CASCADE,
  provider_id TEXT,
  created_at INTEGER NOT NULL);
DROP TABLE IF EXISTS failed_sign_ins;
CREATE TABLE IF NOT EXISTS action_codes(
  code_hash BLOB PRIMARY KEY,
  uid TEXT NOT NULL REFERENCES accounts(uid) ON DELETE CASCADE,
  kind TEXT NOT NULL,
  new_email TEXT,
  expires_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS installation(
  name TEXT PRIMARY KEY,
  value BLOB NOT NULL);
CREATE TABLE IF NOT EXISTS failed_sign_in_addresses(
  address TEXT NOT NULL,
  at INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS failed_sign_in_addresses_at ON failed_sign_in_addresses(address, at);
CREATE INDEX IF NOT EXISTS action_codes_uid ON action_codes(uid, kind);
)sql";

// findWhere reads these columns by position, so a change of order here must be matched by its
// index numbers.
constexpr const char* kAccountColumns =
    "SELECT uid, email, password_hash, display_name, photo_url, anonymous, email_verified, created_at, "
    "last_sign_in_at, "
    "tokens_valid_after FROM accounts ";

}  // namespace

// The connection is shared by threads; a prepared statement is not.
struct AccountStore::ValidAfterQuery {
  explicit ValidAfterQuery(const sqlite::Connection& db)
      : select(db, "SELECT tokens_valid_after FROM accounts WHERE uid = ?1", Statement::Lifetime::Cached) {}
  // Held from binding the uid until the result is read; otherwise a second thread could rebind or
  // step the statement in between.
  std::mutex lock;
  Statement select;
};

AccountStore::AccountStore(const QString& path) {
  if (sodium_init() < 0) throw std::runtime_error("libsodium failed to initialise");
  try {
    m_db = std::make_unique<sqlite::Connection>(path, sqlite::OpenOptions{.serialized = true, .translate = translate});
  } catch (const AuthException& error) {
    // The SQLite error has already become an AuthException here; it is wrapped again to say that
    // opening was the step that failed.
    throw AuthException(QStringLiteral("internal-error"),
                        QStringLiteral("Cannot open the account store: %1").arg(error.message()));
  }
  // SQLite sets foreign keys per connection and ignores the switch inside a transaction, so it
  // comes first. Without it, a removed account would leave its links, sessions and codes behind.
  // installationKey depends on secure_delete.
  m_db->exec("PRAGMA foreign_keys=ON; PRAGMA secure_delete=ON;");
  m_db->exec(kSchema);
  // Files from before token revocation lack its column.
  bool hasValidAfter = false;
  Statement columns(*m_db, "SELECT 1 FROM pragma_table_info('accounts') WHERE name = 'tokens_valid_after'");
  hasValidAfter = columns.step();
  // Left on its row, the statement would still be active while the table it describes is altered.
  columns.reset();
  if (!hasValidAfter) m_db->exec("ALTER TABLE accounts ADD COLUMN tokens_valid_after INTEGER NOT NULL DEFAULT 0;");
  // Comes last because the query names tokens_valid_after, which an older file gains only in the
  // step above.
  m_validAfter = std::make_unique<ValidAfterQuery>(*m_db);
}

AccountStore::~AccountStore() = default;

void AccountStore::transaction(const std::function<void()>& body) { sqlite::transaction(*m_db, body, true); }

// Shared by the account lookups. The clause is joined to the SQL text as it stands, so callers
// pass fixed text and put their values in a and b. A null b means there is no second parameter; if
// the clause does have ?2, it stays unbound, which SQLite reads as NULL, and nothing matches.
std::optional<AccountRecord> AccountStore::findWhere(const char* where, const QString& a, const QString& b) const {
  const QByteArray sql = QByteArray(kAccountColumns) + where;
  Statement select(*m_db, sql.constData());
  select.bind(1, a);
  if (!b.isNull()) select.bind(2, b);
  if (!select.step()) return std::nullopt;
  AccountRecord account{select.text(0),         select.optionalText(1),
                        select.optionalText(2), select.optionalText(3),
                        select.optionalText(4), select.integer(5) != 0,
                        select.integer(6) != 0, select.integer(7),
                        select.integer(8),      {},
                        select.integer(9)};
  Statement links(*m_db,
                  "SELECT provider_id, provider_uid, email, display_name FROM provider_links WHERE uid = ?1 "
                  "ORDER BY rowid");
  links.bind(1, account.uid);
  while (links.step()) {
    account.providers.append({links.text(0), links.text(1), links.optionalText(2), links.optionalText(3)});
  }
  return account;
}

std::optional<AccountRecord> AccountStore::findByUid(const QString& uid) const {
  return findWhere("WHERE uid = ?1", uid);
}

// Empty means there is no such account; 0 means the account exists and its tokens were never
// revoked.
std::optional<qint64> AccountStore::tokensValidAfter(const QString& uid) const {
  const std::lock_guard lock(m_validAfter->lock);
  Statement& select = m_validAfter->select;
  const sqlite::StatementUse use(select);
  select.bind(1, uid);
  if (!select.step()) return std::nullopt;
  return select.integer(0);
}

std::optional<AccountRecord> AccountStore::findByEmail(const QString& email) const {
  return findWhere("WHERE email = ?1", email);
}

// The subquery finds one uid at most, as the two ids are the primary key of the links. With no
// link it yields NULL, which equals no uid.
std::optional<AccountRecord> AccountStore::findByProvider(const QString& providerId, const QString& providerUid) const {
  return findWhere("WHERE uid = (SELECT uid FROM provider_links WHERE provider_id = ?1 AND provider_uid = ?2)",
                   providerId, providerUid);
}

QList<ProviderLink> AccountStore::linksOfProvider(const QString& providerId) const {
  Statement select(*m_db,
                   "SELECT provider_id, provider_uid, email, display_name FROM provider_links "
                   "WHERE provider_id = ?1 ORDER BY email");
  select.bind(1, providerId);
  QList<ProviderLink> links;
  while (select.step()) links.append({select.text(0), select.text(1), select.optionalText(2), select.optionalText(3)});
  return links;
}

void AccountStore::insert(const AccountRecord& account) {
  // One transaction, so that a link refused because its identity belongs to another account does
  // not leave an account without its links.
  transaction([&] {
    // tokens_valid_after is not in the list, so a new account starts with the column's default of
    // 0, whatever the record holds.
    Statement insert(*m_db,
                     "INSERT INTO accounts(uid, email, password_hash, display_name, photo_url, anonymous, "
                     "email_verified, created_at, last_sign_in_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
    insert.bind(1, account.uid)
        .bind(2, account.email)
        .bind(3, account.passwordHash)
        .bind(4, account.displayName)
        .bind(5, account.photoUrl)
        .bind(6, qint64(account.anonymous))
        .bind(7, qint64(account.emailVerified))
        .bind(8, account.createdAtMs)
        .bind(9, account.lastSignInAtMs)
        .run();
    for (const ProviderLink& link : account.providers) addProvider(account.uid, link);
  });
}

// Fails when the provider identity is already linked, or when uid names no account.
void AccountStore::addProvider(const QString& uid, const ProviderLink& link) {
  Statement insert(*m_db,
                   "INSERT INTO provider_links(provider_id, provider_uid, uid, email, display_name) "
                   "VALUES (?1, ?2, ?3, ?4, ?5)");
  insert.bind(1, link.providerId)
      .bind(2, link.providerUid)
      .bind(3, uid)
      .bind(4, link.email)
      .bind(5, link.displayName)
      .run();
}

// As with the other updates by uid, an unknown uid changes no row and raises no error.
void AccountStore::setPasswordHash(const QString& uid, const QString& hash) {
  Statement(*m_db, "UPDATE accounts SET password_hash = ?2 WHERE uid = ?1").bind(1, uid).bind(2, hash).run();
}

// Also marks the address as verified, so it suits only an address that has been confirmed. Both
// updates share a transaction, so that the account and its password link do not end up with
// different addresses. An address held by another account breaks the UNIQUE rule and fails.
void AccountStore::setEmail(const QString& uid, const QString& email) {
  transaction([&] {
    Statement(*m_db, "UPDATE accounts SET email = ?2, email_verified = 1 WHERE uid = ?1")
        .bind(1, uid)
        .bind(2, email)
        .run();
    // The password method signs in by e-mail, so its provider id follows.
    Statement(*m_db,
              "UPDATE provider_links SET provider_uid = ?2, email = ?2 WHERE uid = ?1 AND provider_id = 'password'")
        .bind(1, uid)
        .bind(2, email)
        .run();
  });
}

void AccountStore::setDisplayName(const QString& uid, const std::optional<QString>& name) {
  Statement(*m_db, "UPDATE accounts SET display_name = ?2 WHERE uid = ?1").bind(1, uid).bind(2, name).run();
}

void AccountStore::setLastSignIn(const QString& uid, qint64 atMs) {
  Statement(*m_db, "UPDATE accounts SET last_sign_in_at = ?2 WHERE uid = ?1").bind(1, uid).bind(2, atMs).run();
}

// The limit rises with every call, even if the clock stands still or runs back: with 5000 stored,
// 7000 gives 7000, but 4000 gives 5001. The counter moves only after the write has succeeded.
void AccountStore::revokeTokens(const QString& uid, qint64 atMs) {
  Statement(*m_db, "UPDATE accounts SET tokens_valid_after = MAX(?2, tokens_valid_after + 1) WHERE uid = ?1")
      .bind(1, uid)
      .bind(2, atMs)
      .run();
  ++m_revocations;
}

// The cascades delete the account's links, sessions and action codes too. It counts as a
// revocation because tokensValidAfter finds no row for this uid any more.
void AccountStore::remove(const QString& uid) {
  Statement(*m_db, "DELETE FROM accounts WHERE uid = ?1").bind(1, uid).run();
  ++m_revocations;
}

// The account must exist already, or the foreign key refuses the session. A hash can be stored
// only once.
void AccountStore::addSession(const QByteArray& tokenHash, const SessionRecord& session) {
  Statement(*m_db, "INSERT INTO sessions(token_hash, uid, provider_id, created_at) VALUES (?1, ?2, ?3, ?4)")
      .bind(1, tokenHash)
      .bind(2, session.uid)
      .bind(3, session.providerId)
      .bind(4, session.createdAtMs)
      .run();
}

// Applies no age limit; the creation time is returned so that the caller can judge it.
std::optional<SessionRecord> AccountStore::findSession(const QByteArray& tokenHash) const {
  Statement select(*m_db, "SELECT uid, provider_id, created_at FROM sessions WHERE token_hash = ?1");
  select.bind(1, tokenHash);
  if (!select.step()) return std::nullopt;
  return SessionRecord{select.text(0), select.optionalText(1), select.integer(2)};
}

void AccountStore::removeSession(const QByteArray& tokenHash) {
  Statement(*m_db, "DELETE FROM sessions WHERE token_hash = ?1").bind(1, tokenHash).run();
}

// The clean-up covers every address, not just this one, and keeps 24 hours before atMs.
// failedSignInsSince therefore cannot count reliably further back than that.
void AccountStore::addFailedSignIn(const QString& address, qint64 atMs) {
  Statement(*m_db, "INSERT INTO failed_sign_in_addresses(address, at) VALUES (?1, ?2)")
      .bind(1, address)
      .bind(2, atMs)
      .run();
  // Old entries count for nothing; keep the table from growing without end.
  Statement(*m_db, "DELETE FROM failed_sign_in_addresses WHERE at < ?1").bind(1, atMs - 24 * 3600 * 1000).run();
}

// The bound is exclusive: a failure at exactly sinceMs is not counted. COUNT(*) yields a row even
// when nothing matches, so the result of step needs no check.
int AccountStore::failedSignInsSince(const QString& address, qint64 sinceMs) const {
  Statement count(*m_db, "SELECT COUNT(*) FROM failed_sign_in_addresses WHERE address = ?1 AND at > ?2");
  count.bind(1, address).bind(2, sinceMs);
  count.step();
  const int n = int(count.integer(0));
  count.reset();
  return n;
}

void AccountStore::clearFailedSignIns(const QString& address) {
  Statement(*m_db, "DELETE FROM failed_sign_in_addresses WHERE address = ?1").bind(1, address).run();
}

void AccountStore::addActionCode(const QByteArray& codeHash, const ActionCodeRecord& code) {
  Statement(*m_db, "INSERT INTO action_codes(code_hash, uid, kind, new_email, expires_at) VALUES (?1, ?2, ?3, ?4, ?5)")
      .bind(1, codeHash)
      .bind(2, code.uid)
      .bind(3, code.kind)
      .bind(4, code.newEmail)
      .bind(5, code.expiresAtMs)
      .run();
}

// Reads and deletes in one transaction, so that a code can be redeemed only once. A code of
// another kind is not found and stays stored. Expiry is not checked here: an expired code is used
// up as well, and its expiresAtMs is returned for the caller to compare.
std::optional<ActionCodeRecord> AccountStore::takeActionCode(const QByteArray& codeHash, const QString& kind) {
  std::optional<ActionCodeRecord> code;
  transaction([&] {
    Statement select(*m_db,
                     "SELECT uid, kind, new_email, expires_at FROM action_codes WHERE code_hash = ?1 AND kind = ?2");
    select.bind(1, codeHash).bind(2, kind);
    // Leaves only the lambda; the transaction ends normally and the method returns an empty
    // result.
    if (!select.step()) return;
    code = ActionCodeRecord{select.text(0), select.text(1), select.optionalText(2), select.integer(3)};
    Statement(*m_db, "DELETE FROM action_codes WHERE code_hash = ?1").bind(1, codeHash).run();
  });
  return code;
}

void AccountStore::removeActionCodes(const QString& uid, const QString& kind) {
  Statement(*m_db, "DELETE FROM action_codes WHERE uid = ?1 AND kind = ?2").bind(1, uid).bind(2, kind).run();
}

namespace {

std::optional<QByteArray> storedValue(sqlite::Connection& db, const char* name) {
  Statement select(db, "SELECT value FROM installation WHERE name = ?1");
  select.bind(1, QString::fromLatin1(name));
  if (!select.step()) return std::nullopt;
  return select.blob(0);
}

// Tells a missing sealing key from one that does not fit. Either way installationKey throws before
// it writes anything, so a later call with the right key still works.
QByteArray openedKey(const QByteArray& sealed, const QByteArray& sealingKey) {
  if (sealingKey.isEmpty()) {
    throw AuthException(QStringLiteral("sealing-key-required"),
                        QStringLiteral("The signing key is sealed; its sealing key is needed to open it."));
  }
  std::optional<QByteArray> key = openSealedKey(sealed, sealingKey);
  if (!key) {
    throw AuthException(QStringLiteral("wrong-sealing-key"),
                        QStringLiteral("The sealing key does not open the stored signing key."));
  }
  return *key;
}

}  // namespace

// Returns the stored signing key, or makes one on first use. A sealed key is opened with
// sealingKey. A plain key is returned as it is when sealingKey is empty, and otherwise replaced by
// its sealed form. A new key is stored sealed or plain by the same test. Once sealed, the key is
// never written back in plain form, so later calls need the sealing key.
QByteArray AccountStore::installationKey(const QByteArray& sealingKey) {
  QByteArray key;
  // Carries the result out of the lambda, because SQLite cannot run the checkpoint while the write
  // transaction is open.
  bool erasedPlainKey = false;
  // The lookup and the insert belong together, so that two openers of a fresh store do not end up
  // with different keys.
  transaction([&] {
    if (const std::optional<QByteArray> sealed = storedValue(*m_db, "sealedSigningKey")) {
      key = openedKey(*sealed, sealingKey);
      return;
    }
    const std::optional<QByteArray> plain = storedValue(*m_db, "signingKey");
    if (plain) {
      key = *plain;
    } else {
      // Sized first, because crypto_kdf_keygen writes exactly this many bytes into the buffer.
      key.resize(crypto_kdf_KEYBYTES);
      crypto_kdf_keygen(reinterpret_cast<unsigned char*>(key.data()));
    }
    if (sealingKey.isEmpty()) {
      if (!plain)
        Statement(*m_db, "INSERT INTO installation(name, value) VALUES ('signingKey', ?1)").bind(1, key).run();
      return;
    }
    Statement(*m_db, "INSERT INTO installation(name, value) VALUES ('sealedSigningKey', ?1)")
        .bind(1, sealKey(key, sealingKey))
        .run();
    // secure_delete (on for this store) overwrites the plain key's bytes.
    Statement(*m_db, "DELETE FROM installation WHERE name = 'signingKey'").run();
    // Stays false for a newly made key, which was never stored in plain form and so needs no
    // checkpoint.
    erasedPlainKey = plain.has_value();
  });
  // The write-ahead log may still hold pages with the plain key: fold it into
  // the file (whose pages now hold zeros there) and empty it.
  if (erasedPlainKey) m_db->exec("PRAGMA wal_checkpoint(TRUNCATE);");
  return key;
}

}  // namespace qv::platform::auth
