/*
 * Draws random text through libsodium and computes SHA-256 digests through Qt.
 */
#include "platform/auth/secure_random.h"

#include <sodium.h>

#include <QCryptographicHash>
#include <stdexcept>

namespace qv::platform::auth {

namespace {

// sodium_init may be called repeatedly; it returns 1 once initialised, and only a negative result
// is a failure.
void ensureSodium() {
  if (sodium_init() < 0) throw std::runtime_error("libsodium failed to initialise");
}

}  // namespace

QString randomText(int length, const QString& alphabet) {
  ensureSodium();
  QString text;
  text.reserve(length);
  // randombytes_uniform avoids the bias of a plain modulo. The alphabet must not be empty when
  // length is positive.
  for (int i = 0; i < length; ++i) text.append(alphabet.at(int(randombytes_uniform(uint32_t(alphabet.size())))));
  return text;
}

QByteArray sha256(const QString& text) { return QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256); }

QString sha256Hex(const QString& text) { return QString::fromLatin1(sha256(text).toHex()); }

}  // namespace qv::platform::auth
