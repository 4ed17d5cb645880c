#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <chrono>
#include <deque>
#include <vector>

namespace qv::platform::async {
class Clock;
}

namespace qv::backend {

// How many times one key (a sender, a league, an address, an attachment)
// may be counted within a window.
struct SendLimit {
  QString key;
  int max = 0;
  std::chrono::seconds window{0};
  int count = 1;  // how many this one sending counts
};

// The backend's counters of what one member or address can make it send:
// mails, pushes, reports, upload tickets. Counts live in memory: a restart
// forgets them, as a window's length of sending would.
class SendLimits {
 public:
  explicit SendLimits(platform::async::Clock& clock) : m_clock(clock) {}

  // Whether every limit has room now; counts against each only if so. Limits
  // of one key add up their counts.
  bool take(const std::vector<SendLimit>& limits);
  // As take, else throws FunctionsException "resource-exhausted" with
  // `refusal`, the sentence the app shows.
  void require(const std::vector<SendLimit>& limits, const QString& refusal);

 private:
  using Times = std::deque<std::chrono::system_clock::time_point>;
  void forgetOld(Times& times, std::chrono::seconds window) const;
  void sweep();

  platform::async::Clock& m_clock;
  QHash<QString, Times> m_taken;
  QHash<QString, std::chrono::seconds> m_windows;
};

// The limits of this backend's mails and reminders, shared by the features
// that send them.
namespace send_limits {
using namespace std::chrono_literals;
inline constexpr int kInvitesPerAddressPerHour = 3;
inline constexpr int kInvitesPerSenderPerDay = 100;
inline constexpr int kInvitesPerGroupPerDay = 100;  // one league's or one team's
inline constexpr int kRemindersPerTargetPerHour = 3;
inline constexpr int kRemindersPerSenderPerDay = 50;
inline constexpr int kReportsPerReporterPerDay = 20;
// An import's invitations: one file may hold a league's teams or a team's
// players, so imports have a day's allowance of their own.
inline constexpr int kImportMailsPerSenderPerDay = 1000;
inline constexpr int kImportMailsPerGroupPerDay = 1000;
inline constexpr std::chrono::seconds kHour = 1h;
inline constexpr std::chrono::seconds kDay = 24h;

// An invitation mail to `address` from `senderUid` for `group` ("org:{id}"
// or "team:{id}").
std::vector<SendLimit> invitationMail(const QString& senderUid, const QString& group, const QString& address);
void requireInvitationMail(SendLimits& limits, const QString& senderUid, const QString& group, const QString& address);
// A reminder about one thing (a request, an event, a poll, a member's
// balance) from one manager.
void requireReminder(SendLimits& limits, const QString& senderUid, const QString& target);
void requireReport(SendLimits& limits, const QString& reporterUid);
// An import's invitation mails, one to each of `addresses`, counted as a
// whole before anything is written.
void requireImportMails(SendLimits& limits, const QString& senderUid, const QString& group,
                        const QStringList& addresses);
}  // namespace send_limits

}  // namespace qv::backend
