#include "platform/remote/verified_tokens.h"

#include "platform/async/clock.h"
#include "platform/auth/auth.h"

namespace qv::platform::remote {

VerifiedTokens::VerifiedTokens(const auth::Auth& auth, async::Clock& clock, std::size_t capacity)
    : m_auth(auth), m_clock(clock), m_capacity(capacity) {}

auth::VerifiedIdToken VerifiedTokens::verify(const QString& token) {
  if (const auto found = m_claims.find(token); found != m_claims.end()) {
    if (found->second.expiresAt > m_clock.now()) {
      m_auth.checkNotRevoked(found->second);
      return found->second;
    }
    m_claims.erase(found);  // verified again below, which refuses it as expired
  }
  auth::VerifiedIdToken verified = m_auth.verifyIdToken(token);
  if (m_claims.size() >= m_capacity) evict();
  m_claims.emplace(token, verified);
  return verified;
}

void VerifiedTokens::evict() {
  const auto now = m_clock.now();
  std::erase_if(m_claims, [now](const auto& entry) { return entry.second.expiresAt <= now; });
  if (m_claims.size() >= m_capacity) m_claims.clear();
}

}  // namespace qv::platform::remote
