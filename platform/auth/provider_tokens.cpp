/*
 * Issues and checks short-lived signed ID tokens for a named provider. Issuing gathers the claims
 * and hands them to the signer; verifying takes the claims back from the signer, then checks
 * issuer, audience, expiry and identity in turn. Both read the time from the same clock, which is
 * held by reference and must outlive this object.
 */
#include "platform/auth/provider_tokens.h"

#include <QJsonObject>
#include <chrono>

#include "platform/async/clock.h"
#include "platform/auth/auth_exception.h"
#include "platform/auth/secure_random.h"

namespace qv::platform::auth {

namespace {

const QString kProviderTokenIssuer = QStringLiteral("quorvale-local-identity");
const QString kInvalid = QStringLiteral("invalid-credential");
constexpr qint64 kLifetimeSeconds = 10 * 60;

qint64 secondsNow(const async::Clock& clock) {
  return std::chrono::duration_cast<std::chrono::seconds>(clock.now().time_since_epoch()).count();
}

}  // namespace

ProviderTokens::ProviderTokens(QByteArray key, async::Clock& clock) : m_signer(std::move(key)), m_clock(clock) {}

QString ProviderTokens::issue(const QString& providerId, const QString& email,
                              const std::optional<QString>& displayName,
                              const std::optional<QString>& hashedNonce) const {
  const QString address = email.trimmed().toLower();
  const qint64 now = secondsNow(m_clock);
  // The provider is part of the hashed text, so one address gets a different `sub` at each
  // provider. The hash is cut to its first 21 hexadecimal digits.
  QJsonObject claims{{"iss", kProviderTokenIssuer},
                     {"aud", providerId},
                     // The same address always names the same provider account.
                     {"sub", sha256Hex(providerId + u':' + address).left(21)},
                     {"email", address},
                     {"iat", now},
                     {"exp", now + kLifetimeSeconds}};
  if (displayName) claims.insert("name", *displayName);
  if (hashedNonce) claims.insert("nonce", *hashedNonce);
  return m_signer.sign(claims);
}

ProviderIdentity ProviderTokens::verify(const QString& token, const QString& providerId) const {
  // The claims come out of the signer's check, so nothing below reads the token text itself.
  const QJsonObject claims = m_signer.verify(token, kInvalid);
  if (claims.value("iss").toString() != kProviderTokenIssuer || claims.value("aud").toString() != providerId) {
    throw AuthException(kInvalid, QStringLiteral("The ID token was not issued for %1.").arg(providerId));
  }
  // The expiry second itself is already too late: a token issued at second 1000 passes at 1599 and
  // fails at 1600. A missing `exp` reads as 0 and so counts as expired.
  if (claims.value("exp").toInteger() <= secondsNow(m_clock)) {
    throw AuthException(kInvalid, QStringLiteral("The ID token has expired."));
  }
  const QString sub = claims.value("sub").toString();
  const QString email = claims.value("email").toString();
  if (sub.isEmpty() || email.isEmpty()) throw AuthException(kInvalid, QStringLiteral("The ID token names nobody."));
  ProviderIdentity identity{providerId, sub, email, std::nullopt, std::nullopt};
  if (claims.contains("name")) identity.displayName = claims.value("name").toString();
  // The nonce is only passed on here; comparing it with the expected one is left to the caller.
  if (claims.contains("nonce")) identity.hashedNonce = claims.value("nonce").toString();
  return identity;
}

}  // namespace qv::platform::auth
