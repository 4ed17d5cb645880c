#pragma once

#include <QHash>
#include <QString>
#include <chrono>
#include <deque>

namespace qv::platform::async {
class Clock;
}

namespace qv::backend::teams {

// Counts each caller's invite codes that led nowhere, so codes cannot be
// found by trying them: past kMaxMisses in kWindow, lookups and redemptions
// fail "resource-exhausted" until the oldest miss leaves the window.
class InviteThrottle {
 public:
  static constexpr int kMaxMisses = 10;
  static constexpr std::chrono::minutes kWindow{15};

  explicit InviteThrottle(platform::async::Clock& clock) : m_clock(clock) {}

  // Throws FunctionsException "resource-exhausted" while the caller is held back.
  void check(const QString& caller);
  void recordMiss(const QString& caller);

 private:
  void forgetOld(std::deque<std::chrono::system_clock::time_point>& misses) const;

  platform::async::Clock& m_clock;
  QHash<QString, std::deque<std::chrono::system_clock::time_point>> m_misses;
};

}  // namespace qv::backend::teams
