#pragma once

#include <QHash>
#include <QString>
#include <chrono>
#include <deque>

#include "platform/async/clock.h"

namespace qv::platform::remote {

// At most `limit` events a key in any `window`; an event past it is refused
// until the oldest leaves the window. Keys without events in the window are
// forgotten, so the table holds only the recently active.
class RateLimit {
 public:
  RateLimit(int limit, std::chrono::milliseconds window, async::Clock& clock);

  // Records the event and answers true, or answers false and records nothing.
  bool take(const QString& key);

 private:
  void forgetOld(std::deque<std::chrono::system_clock::time_point>& events,
                 std::chrono::system_clock::time_point now) const;

  int m_limit;
  std::chrono::milliseconds m_window;
  async::Clock& m_clock;
  QHash<QString, std::deque<std::chrono::system_clock::time_point>> m_events;
};

}  // namespace qv::platform::remote
