/*
 * Draws eight characters from a 32-character alphabet, which gives 2^40 possible codes.
 */
#include "backend/core/invite_codes.h"

#include "platform/auth/secure_random.h"

namespace qv::backend {

QString generateInviteCode() {
  return platform::auth::randomText(kInviteCodeLength, QString::fromLatin1(kInviteCodeAlphabet));
}

}  // namespace qv::backend
