/*
 * Makes a random sign-in nonce and hashes one, leaving both steps to the platform's auth helpers.
 */
#include "features/accounts/data/nonce.h"

#include "platform/auth/secure_random.h"

namespace qv::accounts {

QString generateNonce() { return platform::auth::randomText(kNonceLength, QString::fromLatin1(kNonceAlphabet)); }

QString hashedNonce(const QString& rawNonce) { return platform::auth::sha256Hex(rawNonce); }

}  // namespace qv::accounts
