#pragma once

#include <chrono>
#include <functional>
#include <memory>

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

// A clock that moves only when told to.
class FakeClock final : public Clock {
 public:
  explicit FakeClock(std::chrono::system_clock::time_point start = std::chrono::system_clock::time_point{});
  ~FakeClock() override;

  std::chrono::system_clock::time_point now() const override;
  [[nodiscard]] TimerHandle startTimer(std::chrono::milliseconds delay, std::function<void()> callback) override;

  // Moves time forward, firing every timer that falls due on the way in
  // due order (equal due times in start order); now() reads each timer's due
  // time while it runs. Timers started by a callback fire too if they fall
  // due within the step.
  void advance(std::chrono::milliseconds step);
  int pendingTimers() const;

 private:
  struct State;
  std::shared_ptr<State> m_state;
};

}  // namespace qv::platform::async
