#pragma once

#include <QString>
#include <chrono>
#include <functional>
#include <optional>

#include "platform/async/clock.h"

namespace qv::chat {

// Decides when the composer writes the user's typing status: at once on
// the first change, then at most every 2.5 seconds while the text keeps
// changing, the last change written at most 2.5 seconds late; an empty
// text clears the status at once.
class TypingThrottle {
 public:
  static constexpr std::chrono::microseconds kInterval{2'500'000};

  TypingThrottle(platform::async::Clock& clock, std::function<void()> write, std::function<void()> clear)
      : m_clock(clock), m_write(std::move(write)), m_clear(std::move(clear)) {}

  // Each change of the trimmed text (and the first look at it).
  void textChanged(const QString& trimmed);
  // Forgets the pending write and the last one, and clears the status.
  void stop();

 private:
  void writeNow();

  platform::async::Clock& m_clock;
  std::function<void()> m_write;
  std::function<void()> m_clear;
  platform::async::TimerHandle m_pending;
  std::optional<std::chrono::system_clock::time_point> m_lastWrite;
};

}  // namespace qv::chat
