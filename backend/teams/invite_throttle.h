#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <chrono>
#include <deque>
#include <utility>
#include <vector>

namespace qv::platform::async {
class Clock;
}

namespace qv::backend {

struct CallableRequest;

namespace teams {

// Counts the invite codes that led nowhere, so codes cannot be found by
// trying them: past kMaxMisses in kWindow for the caller's account, or for
// the connection or address it calls from (kMaxMissesByAddress: visitors
// may share one), lookups and redemptions fail "resource-exhausted" until
// the oldest miss leaves the window. Signed-out visitors are told apart by
// connection and address, so one visitor's guesses lock out no one else's
// join link; only the embedded backend, which serves one device, counts
// them together.
class InviteThrottle {
 public:
  static constexpr int kMaxMisses = 10;
  static constexpr int kMaxMissesByAddress = 30;
  static constexpr std::chrono::minutes kWindow{15};

  explicit InviteThrottle(platform::async::Clock& clock) : m_clock(clock) {}
  // Refusing with `refusal` in place of the invite codes' sentence, for
  // other lookups by a secret (a league's public link).
  InviteThrottle(platform::async::Clock& clock, QString refusal) : m_clock(clock), m_refusal(std::move(refusal)) {}

  // Throws FunctionsException "resource-exhausted" while the caller is held back.
  void check(const CallableRequest& request);
  void recordMiss(const CallableRequest& request);

 private:
  // What the request's misses count against, each with its limit.
  static std::vector<std::pair<QString, int>> keysOf(const CallableRequest& request);
  void forgetOld(std::deque<std::chrono::system_clock::time_point>& misses) const;

  platform::async::Clock& m_clock;
  QString m_refusal = QStringLiteral("Too many invite codes didn't work. Wait a few minutes and try again.");
  QHash<QString, std::deque<std::chrono::system_clock::time_point>> m_misses;
};

}  // namespace teams
}  // namespace qv::backend
