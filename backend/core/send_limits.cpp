/*
 * Keeps the times counted against each key and grants a batch of limits only when every key has
 * room in its sliding window. Limits of one key are merged, then all keys are checked, and only
 * then is anything recorded. The functions at the end build the batches for invitations,
 * reminders, reports and imports, with key prefixes that keep their counters apart.
 */
#include "backend/core/send_limits.h"

#include <algorithm>
#include <utility>

#include <QSet>

#include "platform/async/clock.h"
#include "platform/functions/functions_exception.h"

namespace qv::backend {

namespace {

// Past this many keys, those with nothing left in their window go.
constexpr qsizetype kSweepAbove = 4096;

}  // namespace

// Times are appended as they are taken, so the oldest stand in front and the loop stops at the
// first one still inside. A time exactly one window old is dropped: with an hour's window, a send
// counted at 10:00 frees its place at 11:00.
void SendLimits::forgetOld(Times& times, std::chrono::seconds window) const {
  const auto start = m_clock.now() - window;
  while (!times.empty() && times.front() <= start) times.pop_front();
}

void SendLimits::sweep() {
  for (auto it = m_taken.begin(); it != m_taken.end();) {
    forgetOld(*it, m_windows.value(it.key()));
    if (it->empty()) {
      // The window goes before the erase, while the iterator still gives the key.
      m_windows.remove(it.key());
      it = m_taken.erase(it);
    } else {
      ++it;
    }
  }
}

bool SendLimits::take(const std::vector<SendLimit>& limits) {
  if (m_taken.size() > kSweepAbove) sweep();
  QHash<QString, SendLimit> wanted;
  for (const SendLimit& limit : limits) {
    auto found = wanted.find(limit.key);
    if (found == wanted.end()) {
      wanted.insert(limit.key, limit);
    } else {
      // The merged limit is the strictest of its parts: counts 1 and 2 with maxima 3 and 5 become
      // count 3 with maximum 3, over the longer window.
      found->count += limit.count;
      found->max = std::min(found->max, limit.max);
      found->window = std::max(found->window, limit.window);
    }
  }
  for (const SendLimit& limit : std::as_const(wanted)) {
    Times& times = m_taken[limit.key];
    // The longest window seen for a key is remembered, because a sweep has no limit at hand and
    // must not drop times that a longer window still counts.
    m_windows[limit.key] = std::max(m_windows.value(limit.key), limit.window);
    forgetOld(times, limit.window);
    // With a maximum of 3 and two times in the window, a count of 1 fits and a count of 2 refuses
    // the whole batch. A negative count weighs nothing here, as it records nothing below.
    if (times.size() + size_t(std::max(limit.count, 0)) > size_t(limit.max)) return false;
  }
  for (const SendLimit& limit : std::as_const(wanted))
    for (int i = 0; i < limit.count; ++i) m_taken[limit.key].push_back(m_clock.now());
  return true;
}

void SendLimits::require(const std::vector<SendLimit>& limits, const QString& refusal) {
  if (!take(limits)) throw platform::functions::FunctionsException(QStringLiteral("resource-exhausted"), refusal);
}

namespace send_limits {

// The address is trimmed and lowercased so that its spellings share one counter, the same one an
// import uses.
std::vector<SendLimit> invitationMail(const QString& senderUid, const QString& group, const QString& address) {
  return {{QStringLiteral("invite-to:") + address.trimmed().toLower(), kInvitesPerAddressPerHour, kHour},
          {QStringLiteral("invite-from:") + senderUid, kInvitesPerSenderPerDay, kDay},
          {QStringLiteral("invite-group:") + group, kInvitesPerGroupPerDay, kDay}};
}

void requireInvitationMail(SendLimits& limits, const QString& senderUid, const QString& group, const QString& address) {
  limits.require(invitationMail(senderUid, group, address),
                 QStringLiteral("Too many invitations have gone out for now. Try again later."));
}

// The target's counter does not name the sender, so two managers reminding about one thing share
// its hourly allowance.
void requireReminder(SendLimits& limits, const QString& senderUid, const QString& target) {
  limits.require({{QStringLiteral("remind:") + target, kRemindersPerTargetPerHour, kHour},
                  {QStringLiteral("remind-from:") + senderUid, kRemindersPerSenderPerDay, kDay}},
                 QStringLiteral("That reminder went out recently. Try again later."));
}

void requireReport(SendLimits& limits, const QString& reporterUid) {
  limits.require({{QStringLiteral("report-from:") + reporterUid, kReportsPerReporterPerDay, kDay}},
                 QStringLiteral("You've sent a lot of reports today. Try again tomorrow."));
}

void requireImportMails(SendLimits& limits, const QString& senderUid, const QString& group,
                        const QStringList& addresses) {
  if (addresses.isEmpty()) return;
  // An address counts once an import: a league may name one captain for
  // several teams.
  QSet<QString> distinct;
  for (const QString& address : addresses) distinct.insert(address.trimmed().toLower());
  std::vector<SendLimit> wanted;
  for (const QString& address : std::as_const(distinct))
    wanted.push_back({QStringLiteral("invite-to:") + address, kInvitesPerAddressPerHour, kHour});
  // The sender and the group are charged for repeats too: one captain named for two teams counts 2
  // here and 1 against the address.
  const int count = int(addresses.size());
  wanted.push_back({QStringLiteral("import-from:") + senderUid, kImportMailsPerSenderPerDay, kDay, count});
  wanted.push_back({QStringLiteral("import-group:") + group, kImportMailsPerGroupPerDay, kDay, count});
  // Everything goes in as one batch, so a single address without room refuses the whole import and
  // counts nothing.
  limits.require(wanted,
                 QStringLiteral("This import would send more invitations than allowed for now. Try again later."));
}

}  // namespace send_limits

}  // namespace qv::backend
