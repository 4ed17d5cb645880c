#pragma once

#include <chrono>
#include <memory>

#include "core/time/date_time.h"
#include "platform/async/subscription.h"
#include "platform/async/task.h"

namespace qv::platform::async {
class Clock;
}
namespace qv::platform::docdb {
class Database;
}

namespace qv::backend::leagues {

// How long a demo league lives, and how often the backend looks for the
// ones whose time is up.
inline constexpr std::chrono::hours kDemoLifetime{24};
inline constexpr std::chrono::minutes kDemoSweepEvery{15};

// Removes every demo league whose demoExpiresAt is not after `now` (one
// without an expiry a day after it was created), as removeDemoLeague does;
// a league not stored as a demo is never touched. Returns how many went.
platform::async::Task<int> sweepExpiredDemoLeagues(platform::docdb::Database& trusted, core::DateTime now);

// Runs the sweep on the clock: once at once (the backend's start) and then
// every kDemoSweepEvery, one sweep at a time; a failing sweep is logged and
// the next one tries again. Stops when destroyed.
class DemoLeagueSweep {
 public:
  DemoLeagueSweep(platform::docdb::Database& trusted, platform::async::Clock& clock);
  DemoLeagueSweep(const DemoLeagueSweep&) = delete;
  DemoLeagueSweep& operator=(const DemoLeagueSweep&) = delete;

 private:
  void schedule(std::chrono::milliseconds delay);
  void run();

  platform::docdb::Database& m_trusted;
  platform::async::Clock& m_clock;
  // Shared with the running sweep, which outlives neither the backend nor
  // this object's knowledge of it.
  std::shared_ptr<bool> m_running = std::make_shared<bool>(false);
  platform::async::Subscription m_timer;
};

}  // namespace qv::backend::leagues
