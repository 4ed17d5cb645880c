/*
 * Answers repeated checks of an ID token from a map of claims, and goes back to Auth for a token
 * that is new or expired or when the revocation count has moved.
 */
#include "platform/remote/verified_tokens.h"

#include "platform/async/clock.h"
#include "platform/auth/auth.h"

namespace qv::platform::remote {

VerifiedTokens::VerifiedTokens(const auth::Auth& auth, async::Clock& clock, std::size_t capacity)
    : m_auth(auth), m_clock(clock), m_capacity(capacity) {}

auth::VerifiedIdToken VerifiedTokens::verify(const QString& token) {
  // Read before any check, so a revocation during the check leaves an older count in the entry and
  // the next call checks again.
  const quint64 revocations = m_auth.revocationCount();
  if (const auto found = m_entries.find(token); found != m_entries.end()) {
    Entry& entry = found->second;
    if (entry.claims.expiresAt > m_clock.now()) {
      if (entry.checkedAt != revocations) {
        // When this throws, the entry keeps its old count, so the next call checks and is refused
        // again.
        m_auth.checkNotRevoked(entry.claims);
        entry.checkedAt = revocations;
      }
      return entry.claims;
    }
    m_entries.erase(found);  // verified again below, which refuses it as expired
  }
  auth::VerifiedIdToken verified = m_auth.verifyIdToken(token);
  if (m_entries.size() >= m_capacity) evict();
  m_entries.emplace(token, Entry{verified, revocations});
  return verified;
}

void VerifiedTokens::evict() {
  const auto now = m_clock.now();
  std::erase_if(m_entries, [now](const auto& entry) { return entry.second.claims.expiresAt <= now; });
  if (m_entries.size() >= m_capacity) m_entries.clear();
}

}  // namespace qv::platform::remote
