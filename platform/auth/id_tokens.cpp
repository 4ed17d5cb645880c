/*
 * Turns a caller's identity into signed claims and back. Issuing and verifying share one signer,
 * one clock and one set of claim names, so a change to a claim on one side needs the same change
 * on the other. Verifying hands back the revocation stamp without comparing it; that is left to
 * the caller.
 */
#include "platform/auth/id_tokens.h"

#include <QJsonObject>

#include "platform/async/clock.h"
#include "platform/auth/auth_exception.h"

namespace qv::platform::auth {

namespace {

using std::chrono::system_clock;

const QString kIssuer = QStringLiteral("quorvale-auth");

// Drops fractions of a second, so an expiry of 100.9 s is written as 100 and the token ends
// slightly early.
qint64 toSeconds(system_clock::time_point time) {
  return std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count();
}

system_clock::time_point fromSeconds(qint64 seconds) { return system_clock::time_point(std::chrono::seconds(seconds)); }

}  // namespace

IdTokens::IdTokens(QByteArray key, async::Clock& clock) : m_signer(std::move(key)), m_clock(clock) {}

QString IdTokens::issue(const VerifiedIdToken& token) const {
  QJsonObject claims{{"iss", kIssuer},
                     {"sub", token.uid},
                     {"auth_time", toSeconds(token.authTime)},
                     {"iat", toSeconds(m_clock.now())},
                     {"exp", toSeconds(token.expiresAt)},
                     {"rev", token.tokensValidAfterMs}};
  // Absent values are left out rather than written empty, which lets verify tell "none" from an
  // empty string.
  if (token.email) claims.insert("email", *token.email);
  if (token.signInProvider) claims.insert("sign_in_provider", *token.signInProvider);
  return m_signer.sign(claims);
}

VerifiedIdToken IdTokens::verify(const QString& token) const {
  const QJsonObject claims = m_signer.verify(token, QStringLiteral("invalid-id-token"));
  const QString uid = claims.value("sub").toString();
  if (claims.value("iss").toString() != kIssuer || uid.isEmpty()) {
    throw AuthException(QStringLiteral("invalid-id-token"), QStringLiteral("The ID token is not one of ours."));
  }
  VerifiedIdToken verified{uid, std::nullopt, std::nullopt, fromSeconds(claims.value("auth_time").toInteger()),
                           fromSeconds(claims.value("exp").toInteger())};
  // The expiry second itself already counts as expired. A missing exp claim reads as 0, which is
  // 1970, and so is refused too.
  if (verified.expiresAt <= m_clock.now()) {
    throw AuthException(QStringLiteral("id-token-expired"), QStringLiteral("The ID token has expired."));
  }
  // A token without the claim predates revocation and is treated as revoked.
  verified.tokensValidAfterMs = claims.contains("rev") ? claims.value("rev").toInteger() : -1;
  if (claims.contains("email")) verified.email = claims.value("email").toString();
  if (claims.contains("sign_in_provider")) verified.signInProvider = claims.value("sign_in_provider").toString();
  return verified;
}

}  // namespace qv::platform::auth
