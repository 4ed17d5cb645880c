/*
 * Puts pending invites into words and into display order. The time-based functions take `now` from
 * the caller instead of reading a clock, so passing one value to all keeps labels and order in
 * agreement. The sent label and the sort share one sent time, and the expiry label and the sort
 * share one expiry test.
 */
#include "features/leagues/models/org_invite_labels.h"

#include <algorithm>
#include <cstdint>

namespace qv::leagues {

namespace {

constexpr std::int64_t kMicrosPerDay = std::int64_t{24} * 60 * 60 * 1'000'000;

// Whole days from `from` to `to`, rounded toward zero.
std::int64_t wholeDays(core::DateTime from, core::DateTime to) {
  // 47 hours gives 1, and 23 hours in either direction gives 0.
  return (to.microsecondsSinceEpoch() - from.microsecondsSinceEpoch()) / kMicrosPerDay;
}

QString days(std::int64_t n) { return n == 1 ? QStringLiteral("1 day") : QStringLiteral("%1 days").arg(n); }

// A resent invite counts from its latest sending, so it reads as newer and moves up in the sort.
core::DateTime sentAt(const OrgPendingInvite& invite) { return invite.lastSentAt.value_or(invite.createdAt); }

}  // namespace

QString inviteKindLabel(const OrgPendingInvite& invite) {
  switch (invite.kind) {
    case OrgInviteKind::team: return QStringLiteral("League invite code");
    case OrgInviteKind::admin: return QStringLiteral("League admin");
    case OrgInviteKind::captain: break;
  }
  return invite.teamName ? *invite.teamName + QStringLiteral(" captain") : QStringLiteral("Team captain");
}

QString inviteRecipient(const OrgPendingInvite& invite) {
  if (invite.email) return *invite.email;
  return invite.kind == OrgInviteKind::team ? QStringLiteral("Any team manager with the link")
                                            : QStringLiteral("Shareable code");
}

QString inviteSentLabel(const OrgPendingInvite& invite, core::DateTime now) {
  const std::int64_t n = wholeDays(sentAt(invite), now);
  // Below 1 also takes in negative counts, so a sent time ahead of this device's clock reads
  // "today" rather than as a negative number of days.
  return n < 1 ? QStringLiteral("today") : days(n) + QStringLiteral(" ago");
}

bool isInviteExpired(const OrgPendingInvite& invite, core::DateTime now) {
  // The comparison is strict: an invite expiring exactly at `now` is still valid and reads
  // "Expires today".
  return invite.expiresAt && *invite.expiresAt < now;
}

std::optional<QString> inviteExpiryLabel(const OrgPendingInvite& invite, core::DateTime now) {
  if (!invite.expiresAt) return std::nullopt;
  if (isInviteExpired(invite, now)) return QStringLiteral("Expired");
  // Expired invites have already returned, so this is never negative. "Today" means less than 24
  // hours left, not the calendar date: 23 hours reads "Expires today", 25 hours "Expires in 1
  // day".
  const std::int64_t n = wholeDays(now, *invite.expiresAt);
  return n == 0 ? QStringLiteral("Expires today") : QStringLiteral("Expires in ") + days(n);
}

bool canResendInvite(const OrgPendingInvite& invite) {
  // Resending needs an address, and a team code is refused even if it carries one.
  return invite.kind != OrgInviteKind::team && invite.email.has_value();
}

std::vector<OrgPendingInvite> sortedInvites(std::vector<OrgPendingInvite> invites, core::DateTime now) {
  std::stable_sort(invites.begin(), invites.end(), [now](const OrgPendingInvite& a, const OrgPendingInvite& b) {
    const bool aExpired = isInviteExpired(a, now);
    // Reached with a differing pair, so exactly one is expired and the other goes first; the sent
    // time decides only within a group.
    if (aExpired != isInviteExpired(b, now)) return !aExpired;
    return sentAt(b) < sentAt(a);
  });
  return invites;
}

}  // namespace qv::leagues
