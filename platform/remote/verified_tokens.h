#pragma once

#include <QString>
#include <cstddef>
#include <unordered_map>

#include "platform/auth/id_tokens.h"

namespace qv::platform::async {
class Clock;
}
namespace qv::platform::auth {
class Auth;
}

namespace qv::platform::remote {

// The claims of ID tokens the server verified, by the token's text, until
// each expires: an app sends the same token with every request for an hour,
// and its signature need not be checked again. The account's revocation is
// still read for every use, so a sign-out or a deleted account ends a
// cached token at once.
class VerifiedTokens {
 public:
  static constexpr std::size_t kDefaultCapacity = 4096;

  VerifiedTokens(const auth::Auth& auth, async::Clock& clock, std::size_t capacity = kDefaultCapacity);

  // Throws AuthException as Auth::verifyIdToken does.
  auth::VerifiedIdToken verify(const QString& token);

 private:
  // Makes room: the expired go, and all of them when none has expired.
  void evict();

  const auth::Auth& m_auth;
  async::Clock& m_clock;
  std::size_t m_capacity;
  std::unordered_map<QString, auth::VerifiedIdToken> m_claims;
};

}  // namespace qv::platform::remote
