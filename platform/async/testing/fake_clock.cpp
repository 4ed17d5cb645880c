/*
 * Holds the pending timers in a map sorted by due time and then by start number, and fires them
 * from within advance. Callbacks may start or cancel timers meanwhile, so each round looks at the
 * front of the map afresh.
 */
#include "platform/async/testing/fake_clock.h"

#include <algorithm>
#include <map>
#include <utility>

namespace qv::platform::async {

struct FakeClock::State {
  using Key = std::pair<std::chrono::system_clock::time_point, unsigned long long>;
  std::chrono::system_clock::time_point now;
  unsigned long long nextSeq = 0;
  std::map<Key, std::function<void()>> timers;
};

FakeClock::FakeClock(std::chrono::system_clock::time_point start) : m_state(std::make_shared<State>()) {
  m_state->now = start;
}

FakeClock::~FakeClock() = default;

std::chrono::system_clock::time_point FakeClock::now() const { return m_state->now; }

TimerHandle FakeClock::startTimer(std::chrono::milliseconds delay, std::function<void()> callback) {
  // A negative delay counts as zero. The running number keeps keys unique, so timers with equal
  // due times both stay.
  State::Key key{m_state->now + std::max(delay, std::chrono::milliseconds(0)), m_state->nextSeq++};
  m_state->timers.emplace(key, std::move(callback));
  // Weak, so a handle that outlives the clock cancels nothing. After firing, the key is gone and
  // erase does nothing.
  std::weak_ptr<State> weak = m_state;
  return TimerHandle([weak, key] {
    if (auto state = weak.lock()) state->timers.erase(key);
  });
}

void FakeClock::advance(std::chrono::milliseconds step) {
  const auto target = m_state->now + step;
  while (!m_state->timers.empty() && m_state->timers.begin()->first.first <= target) {
    auto due = m_state->timers.begin();
    m_state->now = due->first.first;
    // Moved out and erased before the call, as the callback may itself change the map.
    auto callback = std::move(due->second);
    m_state->timers.erase(due);
    callback();
  }
  m_state->now = target;
}

int FakeClock::pendingTimers() const { return static_cast<int>(m_state->timers.size()); }

}  // namespace qv::platform::async
