/*
 * Fills the AuthCredential aggregate by position, so reordering its fields means changing these
 * initializers too. Passwords leave token and nonce empty, provider tokens leave e-mail and
 * password empty.
 */
#include "platform/auth/auth_credential.h"

#include "platform/auth/auth_user.h"

namespace qv::platform::auth {

AuthCredential AuthCredential::emailAndPassword(QString email, QString password) {
  return {kPasswordProviderId, QStringLiteral("password"), std::move(email), std::move(password), {}, {}};
}

AuthCredential AuthCredential::google(QString idToken) {
  return {kGoogleProviderId, QStringLiteral("google.com"), {}, {}, std::move(idToken), {}};
}

AuthCredential AuthCredential::apple(QString idToken, QString rawNonce) {
  return {kAppleProviderId, QStringLiteral("oauth"), {}, {}, std::move(idToken), std::move(rawNonce)};
}

}  // namespace qv::platform::auth
