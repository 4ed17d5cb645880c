#pragma once

#include <chrono>
#include <exception>
#include <functional>

#include "platform/async/clock.h"

namespace qv::backend {

// What a backend follower does when its listener or its catch-up fails: it
// logs the failure and follows again after a pause, one second doubling to
// a minute while failures repeat. `follow` sets the listeners up again (and
// catches up on what changed meanwhile); `settled` marks a delivery that
// came through, which takes the pause back to a second.
class FollowAgain {
 public:
  static constexpr std::chrono::milliseconds kFirstPause{1000};
  static constexpr std::chrono::milliseconds kLongestPause{60'000};

  FollowAgain(platform::async::Clock& clock, const char* what, std::function<void()> follow);
  FollowAgain(const FollowAgain&) = delete;
  FollowAgain& operator=(const FollowAgain&) = delete;

  // A second failure while one pause runs adds nothing.
  void failed(std::exception_ptr error);
  void settled() { m_pause = kFirstPause; }

 private:
  platform::async::Clock& m_clock;
  const char* m_what;
  std::function<void()> m_follow;
  std::chrono::milliseconds m_pause = kFirstPause;
  platform::async::TimerHandle m_timer;
  bool m_waiting = false;
};

}  // namespace qv::backend
