#pragma once

#include <QString>
#include <QVariantMap>
#include <chrono>
#include <optional>

namespace qv::backend {

// Who called, as the backend verified it from the caller's ID token.
struct CallerIdentity {
  QString uid;
  std::optional<QString> email;
  std::optional<QString> providerId;               // "password", "google.com", "apple.com"; none for anonymous
  std::chrono::system_clock::time_point authTime;  // the caller's last sign-in
};

struct CallableRequest {
  std::optional<CallerIdentity> auth;  // none when the caller is signed out
  QVariantMap data;
};

}  // namespace qv::backend
