/*
 * Hashes passwords with libsodium's Argon2id and checks them, with a shortcut for one optional
 * shared password. The constructor fixes the limits, builds a dummy hash and, if a shared password
 * is given, hashes it once; the const methods then only read that state. A sign-in that finds no
 * account runs the ordinary check against the dummy hash, so it takes the same path as a wrong
 * password.
 */
#include "platform/auth/password_hasher.h"

#include <sodium.h>

#include <QByteArray>
#include <stdexcept>

#include "platform/auth/auth_exception.h"

namespace qv::platform::auth {

namespace {

unsigned long long opsLimitOf(PasswordHasher::Strength strength) {
  switch (strength) {
    case PasswordHasher::Strength::minimal: return crypto_pwhash_OPSLIMIT_MIN;
    case PasswordHasher::Strength::interactive: return crypto_pwhash_OPSLIMIT_INTERACTIVE;
    case PasswordHasher::Strength::moderate: return crypto_pwhash_OPSLIMIT_MODERATE;
  }
  // Reached only by a value outside the enumerators, since each case above returns.
  throw std::invalid_argument("unknown password hash strength");
}

size_t memLimitOf(PasswordHasher::Strength strength) {
  switch (strength) {
    case PasswordHasher::Strength::minimal: return crypto_pwhash_MEMLIMIT_MIN;
    case PasswordHasher::Strength::interactive: return crypto_pwhash_MEMLIMIT_INTERACTIVE;
    case PasswordHasher::Strength::moderate: return crypto_pwhash_MEMLIMIT_MODERATE;
  }
  throw std::invalid_argument("unknown password hash strength");
}

}  // namespace

PasswordHasher::PasswordHasher(Strength strength, const QString& sharedPassword)
    : m_opsLimit(opsLimitOf(strength)), m_memLimit(memLimitOf(strength)) {
  if (sodium_init() < 0) throw std::runtime_error("libsodium failed to initialise");
  // libsodium's own string form with this strength's limits, a random salt
  // and an all-zero hash: verifying against it costs exactly one real hash.
  unsigned char salt[crypto_pwhash_SALTBYTES];
  randombytes_buf(salt, sizeof salt);
  const unsigned char digest[32] = {};
  const auto base64 = [](const unsigned char* bytes, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(bytes), qsizetype(size))
        .toBase64(QByteArray::Base64Encoding | QByteArray::OmitTrailingEquals);
  };
  // Argon2's string counts memory in KiB, hence the division: 8192 bytes become m=8. Its base64
  // carries no padding, so a 16-byte salt takes 22 characters and the 32-byte digest 43.
  m_dummyHash =
      QStringLiteral("$argon2id$v=19$m=%1,t=%2,p=1$%3$%4")
          .arg(qulonglong(m_memLimit / 1024))
          .arg(m_opsLimit)
          .arg(QString::fromLatin1(base64(salt, sizeof salt)), QString::fromLatin1(base64(digest, sizeof digest)));
  if (sharedPassword.isEmpty()) return;
  // Must run before m_sharedPassword is set: hash returns m_sharedHash for a matching password,
  // and at this point that is still empty.
  m_sharedHash = hash(sharedPassword);
  m_sharedPassword = sharedPassword;
}

QString PasswordHasher::hash(const QString& password) const {
  if (!m_sharedPassword.isEmpty() && password == m_sharedPassword) return m_sharedHash;
  const QByteArray bytes = password.toUtf8();
  char out[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(out, bytes.constData(), bytes.size(), m_opsLimit, m_memLimit) != 0) {
    throw AuthException(QStringLiteral("internal-error"), QStringLiteral("Not enough memory to hash the password."));
  }
  return QString::fromLatin1(out);
}

bool PasswordHasher::verify(const QString& storedHash, const QString& password) const {
  const QByteArray stored = storedHash.toLatin1();
  const QByteArray bytes = password.toUtf8();
  if (bytes.size() > kMaxPasswordBytes) return false;
  // Without the emptiness check, a hasher with no shared password would accept an empty password
  // for an empty stored hash.
  if (!m_sharedHash.isEmpty() && storedHash == m_sharedHash) return password == m_sharedPassword;
  // Salt and limits are read from the stored string, not from m_opsLimit and m_memLimit, so a hash
  // made at another strength still verifies.
  return crypto_pwhash_str_verify(stored.constData(), bytes.constData(), bytes.size()) == 0;
}

}  // namespace qv::platform::auth

namespace qv::platform::auth {

void PasswordHasher::verifyNothing(const QString& password) const {
  // The shared password's process creates its accounts; it hides nothing by the time a miss takes.
  if (!m_sharedPassword.isEmpty() && password == m_sharedPassword) return;
  verify(m_dummyHash, password);
}

}  // namespace qv::platform::auth
