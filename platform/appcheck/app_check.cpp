/*
 * Hands out random attestation tokens from a one-entry cache. The settings are checked and stored
 * by activate; getToken refuses to run before that, then returns the cached token or replaces it.
 * Time comes from the injected clock, so tests can move a token towards its expiry.
 */
#include "platform/appcheck/app_check.h"

#include <QUuid>

#include "config/build_settings.h"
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

AppCheck::AppCheck(async::Clock& clock) : m_clock(clock) {}

AppCheck& AppCheck::shared() {
  static AppCheck appCheck;
  return appCheck;
}

async::Task<> AppCheck::activate(ActivationSettings settings) {
  // Checked before anything is stored, so a rejected call leaves earlier settings and token in
  // place. The length test pins the 36-character form, 32 hex digits and 4 hyphens, since
  // fromString also accepts braces.
  if (settings.provider == AttestationProvider::debug &&
      (settings.debugToken.size() != 36 || QUuid::fromString(settings.debugToken).isNull())) {
    throw AppCheckError("invalid-argument", "The debug attestation provider needs a debug token in UUID form");
  }
  m_settings = std::move(settings);
  // A token issued under the previous settings must not be served under the new ones.
  m_current.reset();
  co_return;
}

std::optional<AttestationProvider> AppCheck::provider() const {
  if (!m_settings) return std::nullopt;
  return m_settings->provider;
}

async::Task<AppCheckToken> AppCheck::getToken(bool forceRefresh) {
  if (!m_settings) throw AppCheckError("not-activated", "App attestation has not been activated");
  const auto now = m_clock.now();
  // The bound is inclusive: a token issued at 12:00 expires at 13:00 and is replaced from 12:55
  // on.
  if (forceRefresh || !m_current || m_current->expireTime - now <= kRenewBefore) {
    m_current = AppCheckToken{device::secureRandomToken(), now + kTokenLifetime};
  }
  // A copy: the coroutine library moves from a non-const lvalue given to co_return.
  co_return AppCheckToken(*m_current);
}

}  // namespace qv::platform::appcheck
