#pragma once

#include <QString>

namespace qv::accounts {

// The characters of an Apple sign-in nonce: digits, A-Z without W, a-z and
// "-", "." and "_" (64 in all).
inline constexpr const char* kNonceAlphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVXYZabcdefghijklmnopqrstuvwxyz-._";
inline constexpr int kNonceLength = 32;

// 32 characters of the alphabet, each drawn uniformly from a cryptographic
// random source.
QString generateNonce();

// SHA-256 of the nonce's UTF-8 bytes in 64 lower-case hexadecimal digits:
// what the Apple request carries, while the credential carries the raw one.
QString hashedNonce(const QString& rawNonce);

}  // namespace qv::accounts
