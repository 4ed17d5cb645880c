/*
 * Turns a pending invite and a given time into the short texts of its list row. Each text is
 * worked out on its own and is absent when its fields are missing; the meta line then joins those
 * present. The caller passes the time, so all parts of one line agree on it.
 */
#include "features/teams/state/invite_texts.h"

#include <QStringList>
#include <algorithm>

#include "core/formatting/date_format.h"
#include "features/teams/state/team_role_offers.h"

namespace qv::teams {

namespace {

// The first factor is 64-bit so that the whole product is: 86,400,000,000 does not fit 32 bits.
constexpr std::int64_t kMicrosPerDay = std::int64_t(24) * 60 * 60 * 1'000'000;

}  // namespace

// An invite without expiresAt does not expire.
bool isInviteExpired(const TeamPendingInvite& invite, const core::DateTime& now) {
  return invite.expiresAt && !(*invite.expiresAt > now);
}

std::optional<QString> inviteSentText(const TeamPendingInvite& invite, const core::DateTime& now) {
  // Sending again restarts the count, as lastSentAt wins over createdAt.
  const std::optional<core::DateTime> reference = invite.lastSentAt ? invite.lastSentAt : invite.createdAt;
  if (!reference) return std::nullopt;
  // Whole days, rounded towards zero; a time ahead of now counts as today.
  const std::int64_t days = (now.microsecondsSinceEpoch() - reference->microsecondsSinceEpoch()) / kMicrosPerDay;
  // 47 hours divide to 1, "1 day ago"; a time two days ahead gives -2 and still reads "today".
  const QString ago = days <= 0   ? QStringLiteral("today")
                      : days == 1 ? QStringLiteral("1 day ago")
                                  : QStringLiteral("%1 days ago").arg(days);
  return (isEmailInvite(invite) ? QStringLiteral("Sent ") : QStringLiteral("Created ")) + ago;
}

std::optional<QString> inviteExpiryText(const TeamPendingInvite& invite, const core::DateTime& now) {
  if (!invite.expiresAt) return std::nullopt;
  if (isInviteExpired(invite, now)) return QStringLiteral("Expired");
  return QStringLiteral("Expires ") + core::formatMonthDay(*invite.expiresAt);
}

std::optional<QString> inviteUsesLeftText(const TeamPendingInvite& invite) {
  if (isEmailInvite(invite) || !invite.maxUses) return std::nullopt;
  // A missing useCount counts as no uses; 60 uses of 50 give -10, shown as 0.
  const int left = std::max(0, *invite.maxUses - invite.useCount.value_or(0));
  return QStringLiteral("%1 of %2 uses left").arg(left).arg(*invite.maxUses);
}

QString inviteMetaLine(const TeamPendingInvite& invite, const core::DateTime& now) {
  QStringList parts{teamRoleLabel(invite.role)};
  // The order of this list is the order shown on the line.
  for (const std::optional<QString>& part :
       {inviteSentText(invite, now), inviteExpiryText(invite, now), inviteUsesLeftText(invite)}) {
    if (part) parts << *part;
  }
  return parts.join(QStringLiteral(" · "));
}

}  // namespace qv::teams
