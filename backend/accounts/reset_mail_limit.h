#pragma once

#include <QString>
#include <chrono>

#include "backend/core/send_limits.h"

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

  explicit ResetMailLimit(platform::async::Clock& clock) : m_sent(clock) {}

  // Whether a mail to the (normalised) address may go now; counts it if so.
  bool take(const QString& address) { return m_sent.take({{address, kMaxMails, kWindow}}); }

 private:
  SendLimits m_sent;
};

}  // namespace qv::backend::accounts
