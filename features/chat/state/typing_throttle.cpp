/*
 * Spaces out typing writes by keeping the time of the last one and at most one pending timer,
 * which each change replaces.
 */
#include "features/chat/state/typing_throttle.h"

namespace qv::chat {

void TypingThrottle::textChanged(const QString& trimmed) {
  if (trimmed.isEmpty()) {
    stop();
    return;
  }
  // Drops the earlier timer; the new one gets the shorter remaining wait, so the due time stays
  // put.
  m_pending = {};
  if (m_lastWrite) {
    const auto since = m_clock.now() - *m_lastWrite;
    if (since < kInterval) {
      // Rounded up so the timer cannot fire before the interval is over: 1499.5 ms left becomes
      // 1500 ms.
      const auto wait = std::chrono::ceil<std::chrono::milliseconds>(kInterval - since);
      m_pending = m_clock.startTimer(wait, [this] { writeNow(); });
      return;
    }
  }
  writeNow();
}

void TypingThrottle::stop() {
  m_pending = {};
  m_lastWrite.reset();
  m_clear();
}

void TypingThrottle::writeNow() {
  m_lastWrite = m_clock.now();
  m_write();
}

}  // namespace qv::chat
