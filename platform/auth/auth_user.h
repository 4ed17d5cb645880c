#pragma once

#include <QList>
#include <QString>
#include <chrono>
#include <optional>

namespace qv::platform::auth {

inline const QString kPasswordProviderId = QStringLiteral("password");
inline const QString kGoogleProviderId = QStringLiteral("google.com");
inline const QString kAppleProviderId = QStringLiteral("apple.com");

// One sign-in method linked to an account.
struct UserInfo {
  QString providerId;  // "password", "google.com", "apple.com"
  QString uid;         // the account's id at that provider (the e-mail for "password")
  std::optional<QString> email;
  std::optional<QString> displayName;

  bool operator==(const UserInfo&) const = default;
};

struct UserMetadata {
  std::chrono::system_clock::time_point creationTime;
  std::chrono::system_clock::time_point lastSignInTime;

  bool operator==(const UserMetadata&) const = default;
};

// A snapshot of the signed-in account; operations that change it live on Auth.
struct AuthUser {
  QString uid;
  std::optional<QString> email;
  std::optional<QString> displayName;
  std::optional<QString> photoURL;
  bool isAnonymous = false;
  bool emailVerified = false;
  QList<UserInfo> providerData;
  UserMetadata metadata;

  bool operator==(const AuthUser&) const = default;
};

struct AdditionalUserInfo {
  bool isNewUser = false;
  std::optional<QString> providerId;  // none for anonymous sign-in
};

// The outcome of a sign-in.
struct UserCredential {
  AuthUser user;
  AdditionalUserInfo additionalUserInfo;
};

}  // namespace qv::platform::auth
