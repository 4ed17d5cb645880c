#pragma once

#include <QHash>
#include <QString>
#include <chrono>
#include <deque>

namespace qv::platform::async {
class Clock;
}

namespace qv::backend::accounts {

// Reset mails per address: at most kMaxMails in kWindow, so nobody can flood
// someone's inbox by asking again and again. Counted per address whether or
// not it has an account, so holding back tells nothing either.
class ResetMailLimit {
 public:
  static constexpr int kMaxMails = 3;
  static constexpr std::chrono::hours kWindow{1};

  explicit ResetMailLimit(platform::async::Clock& clock) : m_clock(clock) {}

  // Whether a mail to the (normalised) address may go now; counts it if so.
  bool take(const QString& address);

 private:
  using Times = std::deque<std::chrono::system_clock::time_point>;
  void forgetOld(Times& sent) const;
  void sweep();

  platform::async::Clock& m_clock;
  QHash<QString, Times> m_sent;
};

}  // namespace qv::backend::accounts
