#pragma once

#include <chrono>
#include <functional>

#include "platform/async/subscription.h"

namespace qv::platform::async {

// A started timer; cancels on destruction. Cancelling from inside the
// timer's own callback is safe.
using TimerHandle = Subscription;

// Source of time and single-shot timers. Code that waits (back-offs, splash
// delays, time-outs) takes a Clock so tests can drive time by hand.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::chrono::system_clock::time_point now() const = 0;
  // Runs callback once after delay on the event loop, unless cancelled.
  [[nodiscard]] virtual TimerHandle startTimer(std::chrono::milliseconds delay, std::function<void()> callback) = 0;

  // The real clock: wall time and Qt timers of the calling thread.
  static Clock& system();
};

}  // namespace qv::platform::async
