#include "features/schedule/state/clock_time.h"

#include <chrono>

namespace qv::schedule {

core::DateTime nowOn(const platform::async::Clock& clock) {
  const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(clock.now().time_since_epoch());
  return core::DateTime::fromMicrosecondsSinceEpoch(micros.count());
}

}  // namespace qv::schedule
