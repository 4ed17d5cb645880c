#include "platform/appcheck/app_check.h"

#include <QUuid>

#include "app/build_settings.h"
#include "platform/device/secure_random.h"

namespace qv::platform::appcheck {
namespace {

using namespace std::chrono_literals;
constexpr auto kTokenLifetime = 1h;
constexpr auto kRenewBefore = 5min;

}  // namespace

ActivationSettings activationFor(const QString& environment) {
  if (environment == "prod") return {AttestationProvider::platform, {}};
  return {AttestationProvider::debug, QString::fromUtf8(qv::build::kAttestationDebugToken)};
}

AppCheck::AppCheck(async::Clock& clock) : clock_(clock) {}

AppCheck& AppCheck::shared() {
  static AppCheck appCheck;
  return appCheck;
}

async::Task<> AppCheck::activate(ActivationSettings settings) {
  if (settings.provider == AttestationProvider::debug &&
      (settings.debugToken.size() != 36 || QUuid::fromString(settings.debugToken).isNull())) {
    throw AppCheckError("invalid-argument", "The debug attestation provider needs a debug token in UUID form");
  }
  settings_ = std::move(settings);
  current_.reset();
  co_return;
}

std::optional<AttestationProvider> AppCheck::provider() const {
  if (!settings_) return std::nullopt;
  return settings_->provider;
}

async::Task<AppCheckToken> AppCheck::getToken(bool forceRefresh) {
  if (!settings_) throw AppCheckError("not-activated", "App attestation has not been activated");
  const auto now = clock_.now();
  if (forceRefresh || !current_ || current_->expireTime - now <= kRenewBefore) {
    current_ = AppCheckToken{device::secureRandomToken(), now + kTokenLifetime};
  }
  // A copy: the coroutine library moves from a non-const lvalue given to co_return.
  co_return AppCheckToken(*current_);
}

}  // namespace qv::platform::appcheck
