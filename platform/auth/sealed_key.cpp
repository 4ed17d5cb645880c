/*
 * Encrypts a key under another key and opens it again, with libsodium's secretbox. The sealed form
 * is one byte array of nonce, authentication tag and ciphertext, and opening takes it apart by
 * those fixed lengths. Both directions first check the sealing key's length and initialise
 * libsodium.
 */
#include "platform/auth/sealed_key.h"

#include <sodium.h>

#include <stdexcept>

namespace qv::platform::auth {

namespace {

const unsigned char* bytes(const QByteArray& data) { return reinterpret_cast<const unsigned char*>(data.constData()); }
// The non-const data() detaches a shared array, so writing through this pointer leaves other
// copies as they were.
unsigned char* bytes(QByteArray& data) { return reinterpret_cast<unsigned char*>(data.data()); }

void requireSealingKey(const QByteArray& sealingKey) {
  static_assert(kSealingKeyBytes == crypto_secretbox_KEYBYTES);
  if (sodium_init() < 0) throw std::runtime_error("libsodium failed to initialise");
  if (sealingKey.size() != kSealingKeyBytes) throw std::invalid_argument("a sealing key has 32 bytes");
}

}  // namespace

QByteArray sealKey(const QByteArray& key, const QByteArray& sealingKey) {
  requireSealingKey(sealingKey);
  // 24 nonce bytes, 16 tag bytes and the key: a 32-byte key seals to 72 bytes. The array may start
  // uninitialised because the two calls below fill it completely.
  QByteArray sealed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + key.size(), Qt::Uninitialized);
  unsigned char* nonce = bytes(sealed);
  randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
  crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, bytes(key), quint64(key.size()), nonce, bytes(sealingKey));
  return sealed;
}

std::optional<QByteArray> openSealedKey(const QByteArray& sealed, const QByteArray& sealingKey) {
  requireSealingKey(sealingKey);
  constexpr qsizetype kOverhead = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
  // Keeps the size computed below from going negative. Exactly 40 bytes passes, being the sealed
  // form of an empty key.
  if (sealed.size() < kOverhead) return std::nullopt;
  QByteArray key(sealed.size() - kOverhead, Qt::Uninitialized);
  const unsigned char* nonce = bytes(sealed);
  // The tag is checked before the result is used; on a mismatch the unfilled buffer is dropped.
  if (crypto_secretbox_open_easy(bytes(key), nonce + crypto_secretbox_NONCEBYTES,
                                 quint64(sealed.size() - crypto_secretbox_NONCEBYTES), nonce, bytes(sealingKey)) != 0)
    return std::nullopt;
  return key;
}

}  // namespace qv::platform::auth
