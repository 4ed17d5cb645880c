#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "platform/auth/token_signer.h"

namespace qv::platform::async {
class Clock;
}

namespace qv::platform::auth {

// What a verified provider ID token says about the person.
struct ProviderIdentity {
  QString providerId;
  QString providerUid;
  QString email;
  std::optional<QString> displayName;
  std::optional<QString> hashedNonce;
};

// The ID tokens of the local identity stand-in for "google.com" and
// "apple.com": signed with a key of this installation, valid ten minutes.
class ProviderTokens {
 public:
  ProviderTokens(QByteArray key, async::Clock& clock);

  QString issue(const QString& providerId, const QString& email, const std::optional<QString>& displayName,
                const std::optional<QString>& hashedNonce) const;
  // Throws AuthException "invalid-credential" for a forged, altered, expired
  // or other provider's token.
  ProviderIdentity verify(const QString& token, const QString& providerId) const;

 private:
  TokenSigner m_signer;
  async::Clock& m_clock;
};

}  // namespace qv::platform::auth
