/*
 * Holds back callers whose recent lookups missed too often. recordMiss stores a timestamp under
 * each key that keysOf derives from the request, and check refuses as soon as one of those keys
 * has reached its limit. The counts live in this object's memory, so a new instance starts with
 * none.
 */
#include "backend/teams/invite_throttle.h"

#include "backend/core/callable_request.h"
#include "platform/async/clock.h"
#include "platform/functions/functions_exception.h"

namespace qv::backend::teams {

void InviteThrottle::forgetOld(std::deque<std::chrono::system_clock::time_point>& misses) const {
  // Misses are appended as they happen, so the oldest sits in front and the loop can stop at the
  // first one inside the window. The edge is exclusive: a miss from 12:00 no longer counts at
  // 12:15.
  const auto start = m_clock.now() - kWindow;
  while (!misses.empty() && misses.front() <= start) misses.pop_front();
}

std::vector<std::pair<QString, int>> InviteThrottle::keysOf(const CallableRequest& request) {
  std::vector<std::pair<QString, int>> keys;
  const platform::functions::CallOrigin& origin = request.origin;
  if (request.auth) {
    keys.emplace_back(QStringLiteral("account:") + request.auth->uid, kMaxMisses);
  } else if (origin.connection.isEmpty()) {
    keys.emplace_back(QStringLiteral("signed-out"), kMaxMisses);
  }
  if (!origin.connection.isEmpty()) keys.emplace_back(QStringLiteral("connection:") + origin.connection, kMaxMisses);
  if (!origin.address.isEmpty()) keys.emplace_back(QStringLiteral("address:") + origin.address, kMaxMissesByAddress);
  return keys;
}

void InviteThrottle::check(const CallableRequest& request) {
  for (const auto& [key, limit] : keysOf(request)) {
    auto found = m_misses.find(key);
    if (found == m_misses.end()) continue;
    forgetOld(*found);
    if (found->empty()) {
      m_misses.erase(found);
      continue;
    }
    // With a limit of 10, nine misses still pass and the tenth makes the next check refuse.
    if (found->size() < static_cast<size_t>(limit)) continue;
    throw platform::functions::FunctionsException(QStringLiteral("resource-exhausted"), m_refusal);
  }
}

void InviteThrottle::recordMiss(const CallableRequest& request) {
  for (const auto& [key, limit] : keysOf(request)) {
    std::deque<std::chrono::system_clock::time_point>& misses = m_misses[key];
    forgetOld(misses);
    misses.push_back(m_clock.now());
  }
}

}  // namespace qv::backend::teams
