#include "features/leagues/models/demo_expiry.h"

namespace qv::leagues {

QString demoExpiryText(const std::optional<core::DateTime>& expiresAt, const core::DateTime& now) {
  if (!expiresAt) return QStringLiteral("It clears itself out within a day.");
  constexpr std::int64_t kMicrosPerHour = 3'600'000'000;
  // Integer division rounds toward zero, so a past instant reads 0 or less.
  const std::int64_t hours = (expiresAt->microsecondsSinceEpoch() - now.microsecondsSinceEpoch()) / kMicrosPerHour;
  if (hours < 1) return QStringLiteral("It clears itself out within the hour.");
  return QStringLiteral("It clears itself out in %1 %2.")
      .arg(hours)
      .arg(hours == 1 ? QStringLiteral("hour") : QStringLiteral("hours"));
}

}  // namespace qv::leagues
