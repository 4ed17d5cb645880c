#pragma once

#include <QByteArray>
#include <optional>

namespace qv::platform::auth {

// A key that encrypts another at rest (the server's key file seals the
// token-signing key): 32 bytes.
constexpr qsizetype kSealingKeyBytes = 32;

// Authenticated encryption (XSalsa20-Poly1305) under a fresh random nonce;
// the nonce leads the result.
QByteArray sealKey(const QByteArray& key, const QByteArray& sealingKey);
// None when `sealed` was not sealed by this sealing key or was altered.
std::optional<QByteArray> openSealedKey(const QByteArray& sealed, const QByteArray& sealingKey);

}  // namespace qv::platform::auth
