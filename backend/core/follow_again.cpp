/*
 * Schedules each retry on the clock, with at most one outstanding.
 */
#include "backend/core/follow_again.h"

#include <QByteArray>
#include <QtGlobal>
#include <algorithm>

namespace qv::backend {

namespace {

QByteArray describe(std::exception_ptr error) {
  try {
    if (error) std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return QByteArray(e.what());
  } catch (...) {
  }
  return QByteArrayLiteral("unknown failure");
}

}  // namespace

FollowAgain::FollowAgain(platform::async::Clock& clock, const char* what, std::function<void()> follow)
    : m_clock(clock), m_what(what), m_follow(std::move(follow)) {}

void FollowAgain::failed(std::exception_ptr error) {
  if (m_waiting) return;
  qWarning("[%s] stopped following (%s); following again in %lld ms", m_what, describe(error).constData(),
           static_cast<long long>(m_pause.count()));
  m_waiting = true;
  m_timer = m_clock.startTimer(m_pause, [this] {
    // Cleared before m_follow runs, because following may fail at once and call failed(), which
    // would ignore it while the flag is set.
    m_waiting = false;
    m_follow();
  });
  // Unless settled() intervenes, the pauses run 1, 2, 4, 8, 16, 32, then 60 s.
  m_pause = std::min(m_pause * 2, kLongestPause);
}

}  // namespace qv::backend
