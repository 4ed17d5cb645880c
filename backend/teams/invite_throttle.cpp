#include "backend/teams/invite_throttle.h"

#include "platform/async/clock.h"
#include "platform/functions/functions_exception.h"

namespace qv::backend::teams {

void InviteThrottle::forgetOld(std::deque<std::chrono::system_clock::time_point>& misses) const {
  const auto start = m_clock.now() - kWindow;
  while (!misses.empty() && misses.front() <= start) misses.pop_front();
}

void InviteThrottle::check(const QString& caller) {
  auto found = m_misses.find(caller);
  if (found == m_misses.end()) return;
  forgetOld(*found);
  if (found->size() < static_cast<size_t>(kMaxMisses)) return;
  throw platform::functions::FunctionsException(
      QStringLiteral("resource-exhausted"),
      QStringLiteral("Too many invite codes didn't work. Wait a few minutes and try again."));
}

void InviteThrottle::recordMiss(const QString& caller) {
  std::deque<std::chrono::system_clock::time_point>& misses = m_misses[caller];
  forgetOld(misses);
  misses.push_back(m_clock.now());
}

}  // namespace qv::backend::teams
