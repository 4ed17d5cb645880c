#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "platform/async/clock.h"

namespace qv::platform::async {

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
