#include "platform/auth/password_hasher.h"

#include <sodium.h>

#include <QByteArray>
#include <stdexcept>

#include "platform/auth/auth_exception.h"

namespace qv::platform::auth {

PasswordHasher::PasswordHasher(Strength strength)
    : m_opsLimit(strength == Strength::moderate ? crypto_pwhash_OPSLIMIT_MODERATE : crypto_pwhash_OPSLIMIT_INTERACTIVE),
      m_memLimit(strength == Strength::moderate ? crypto_pwhash_MEMLIMIT_MODERATE
                                                : crypto_pwhash_MEMLIMIT_INTERACTIVE) {
  if (sodium_init() < 0) throw std::runtime_error("libsodium failed to initialise");
}

QString PasswordHasher::hash(const QString& password) const {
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
  return crypto_pwhash_str_verify(stored.constData(), bytes.constData(), bytes.size()) == 0;
}

}  // namespace qv::platform::auth
