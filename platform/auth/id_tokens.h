#pragma once

#include <QByteArray>
#include <QString>
#include <chrono>
#include <optional>

#include "platform/auth/token_signer.h"

namespace qv::platform::async {
class Clock;
}

namespace qv::platform::auth {

// The caller an ID token speaks for, as the backend trusts it.
struct VerifiedIdToken {
  QString uid;
  std::optional<QString> email;
  std::optional<QString> signInProvider;           // "password", "google.com", "apple.com"; none for anonymous
  std::chrono::system_clock::time_point authTime;  // the last sign-in
  std::chrono::system_clock::time_point expiresAt;
  // The account's valid-after time when the token was issued: a revocation
  // since then (sign-out, password change or reset) moved it on, and the
  // token no longer matches.
  qint64 tokensValidAfterMs = 0;
};

// The signed-in user's ID tokens: valid one hour, signed with a key of this
// installation that differs from the provider tokens' key.
class IdTokens {
 public:
  static constexpr std::chrono::seconds kLifetime{3600};

  IdTokens(QByteArray key, async::Clock& clock);

  QString issue(const VerifiedIdToken& claims) const;
  // Throws AuthException "invalid-id-token" or "id-token-expired".
  VerifiedIdToken verify(const QString& token) const;

 private:
  TokenSigner m_signer;
  async::Clock& m_clock;
};

}  // namespace qv::platform::auth
