#pragma once

#include <QString>

namespace qv::platform::auth {

// What a sign-in or re-authentication presents: an e-mail and password, or a
// provider's ID token (Apple adds the raw nonce whose SHA-256 the token holds).
struct AuthCredential {
  QString providerId;
  QString signInMethod;
  QString email;
  QString password;
  QString idToken;
  QString rawNonce;

  static AuthCredential emailAndPassword(QString email, QString password);
  static AuthCredential google(QString idToken);
  static AuthCredential apple(QString idToken, QString rawNonce);
};

}  // namespace qv::platform::auth
