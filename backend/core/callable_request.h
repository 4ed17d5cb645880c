#pragma once

#include <QString>
#include <QVariantMap>
#include <chrono>
#include <optional>

#include "platform/functions/callable_transport.h"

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
  platform::functions::CallOrigin origin;
};

}  // namespace qv::backend
