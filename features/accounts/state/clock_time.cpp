/*
 * Converts a clock's reading to the app's own date types.
 */
#include "features/accounts/state/clock_time.h"

#include <chrono>

namespace qv::accounts {

core::DateTime nowOn(const platform::async::Clock& clock) {
  // Anything finer than a microsecond is cut off, not rounded.
  const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(clock.now().time_since_epoch());
  return core::DateTime::fromMicrosecondsSinceEpoch(micros.count());
}

QDate todayOn(const platform::async::Clock& clock) { return nowOn(clock).localDate(); }

}  // namespace qv::accounts
