#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

namespace qv::platform::auth {

// Compact signed tokens: base64url(JSON claims) "." base64url(HMAC-SHA-256).
// Each signer holds its own key, so a token made for one purpose (a provider
// ID token) never verifies as another (a session ID token).
class TokenSigner {
 public:
  // key: 32 bytes.
  explicit TokenSigner(QByteArray key);

  QString sign(const QJsonObject& claims) const;
  // The claims of a token this signer made; throws AuthException with
  // `failureCode` for anything else (malformed, forged, altered).
  QJsonObject verify(const QString& token, const QString& failureCode) const;

 private:
  QByteArray mac(const QByteArray& payload) const;

  QByteArray m_key;
};

}  // namespace qv::platform::auth
