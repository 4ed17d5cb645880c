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
// and its signature need not be checked again. The account is checked
// again whenever the accounts saw a revocation or removal since its last
// check, so a sign-out, a password change or a deleted account ends a
// cached token at once.
class VerifiedTokens {
 public:
  static constexpr std::size_t kDefaultCapacity = 4096;

  VerifiedTokens(const auth::Auth& auth, async::Clock& clock, std::size_t capacity = kDefaultCapacity);

  // Throws AuthException as Auth::verifyIdToken does.
  auth::VerifiedIdToken verify(const QString& token);

 private:
  // Makes room: the expired go, and all of them when that leaves none.
  void evict();

  struct Entry {
    auth::VerifiedIdToken claims;
    quint64 checkedAt;  // the accounts' revocation count at the last check
  };

  const auth::Auth& m_auth;
  async::Clock& m_clock;
  std::size_t m_capacity;
  std::unordered_map<QString, Entry> m_entries;
};

}  // namespace qv::platform::remote
