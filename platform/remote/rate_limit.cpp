/*
 * Limits events per key over a sliding window by keeping the times of the accepted ones; old times
 * are dropped inside take(), not by a timer.
 */
#include "platform/remote/rate_limit.h"

namespace qv::platform::remote {

namespace {

// Past this many keys, a take sweeps the ones whose events all left the window.
constexpr qsizetype kSweepAbove = 4096;

}  // namespace

RateLimit::RateLimit(int limit, std::chrono::milliseconds window, async::Clock& clock)
    : m_limit(limit), m_window(window), m_clock(clock) {}

// Times are appended as they are taken, so the oldest is in front. With a window of 1000 ms, an
// event at 0 leaves at exactly 1000.
void RateLimit::forgetOld(std::deque<std::chrono::system_clock::time_point>& events,
                          std::chrono::system_clock::time_point now) const {
  while (!events.empty() && events.front() <= now - m_window) events.pop_front();
}

bool RateLimit::take(const QString& key) {
  const auto now = m_clock.now();
  if (m_events.size() > kSweepAbove) {
    for (auto it = m_events.begin(); it != m_events.end();) {
      forgetOld(it.value(), now);
      it = it.value().empty() ? m_events.erase(it) : std::next(it);
    }
  }
  // Looked up after the sweep, whose erasures could invalidate the reference.
  std::deque<std::chrono::system_clock::time_point>& events = m_events[key];
  forgetOld(events, now);
  if (qsizetype(events.size()) >= m_limit) return false;
  events.push_back(now);
  return true;
}

}  // namespace qv::platform::remote
