#pragma once

#include <QString>
#include <chrono>
#include <optional>

#include "platform/async/clock.h"
#include "platform/async/task.h"
#include "platform/device/service_error.h"

namespace qv::platform::appcheck {

// Who attests the app: the platform's own attestation (production) or the
// debug provider, which proves itself with a debug token known to the
// backend (other environments).
enum class AttestationProvider { platform, debug };

struct ActivationSettings {
  AttestationProvider provider;
  QString debugToken;  // only for the debug provider; never logged
};

// Production uses the platform provider; local and dev the debug provider
// with this build's debug token.
ActivationSettings activationFor(const QString& environment);

struct AppCheckToken {
  QString token;
  std::chrono::system_clock::time_point expireTime;
};

// "not-activated", "invalid-argument".
class AppCheckError : public device::ServiceError {
 public:
  using ServiceError::ServiceError;
};

// App attestation: once activated, hands out short-lived attestation
// tokens (random, valid for an hour, renewed five minutes before they
// expire).
class AppCheck {
 public:
  explicit AppCheck(async::Clock& clock = async::Clock::system());

  // The process's instance; created on first use.
  static AppCheck& shared();

  // The debug provider needs a debug token in UUID form; a malformed one
  // fails with "invalid-argument" (the message never shows the token).
  async::Task<> activate(ActivationSettings settings);
  std::optional<AttestationProvider> provider() const;

  // Fails with "not-activated" before activate.
  async::Task<AppCheckToken> getToken(bool forceRefresh = false);

 private:
  async::Clock& m_clock;
  std::optional<ActivationSettings> m_settings;
  std::optional<AppCheckToken> m_current;
};

}  // namespace qv::platform::appcheck
