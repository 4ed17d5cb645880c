/*
 * Keeps a sliding window of send times per address, oldest first. Each request drops the times
 * that have left the window, then is granted and recorded only if fewer than kMaxMails remain; a
 * refused request is not recorded, so asking again does not lengthen the wait.
 */
#include "backend/accounts/reset_mail_limit.h"

#include "platform/async/clock.h"

namespace qv::backend::accounts {

namespace {

// Past this many addresses, those with nothing left in the window go.
constexpr qsizetype kSweepAbove = 4096;

}  // namespace

void ResetMailLimit::forgetOld(Times& sent) const {
  const auto start = m_clock.now() - kWindow;
  while (!sent.empty() && sent.front() <= start) sent.pop_front();
}

void ResetMailLimit::sweep() {
  for (auto it = m_sent.begin(); it != m_sent.end();) {
    forgetOld(*it);
    it = it->empty() ? m_sent.erase(it) : std::next(it);
  }
}

bool ResetMailLimit::take(const QString& address) {
  if (m_sent.size() > kSweepAbove) sweep();
  Times& sent = m_sent[address];
  forgetOld(sent);
  if (sent.size() >= static_cast<size_t>(kMaxMails)) return false;
  sent.push_back(m_clock.now());
  return true;
}

}  // namespace qv::backend::accounts
