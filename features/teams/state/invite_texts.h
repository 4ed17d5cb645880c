#pragma once

#include <QString>
#include <optional>

#include "core/time/date_time.h"
#include "features/teams/models/team_pending_invite.h"

// What the pending-invites list says of an invite at the local time `now`.
namespace qv::teams {

// An invite with an address was mailed; one without is a shareable code.
inline bool isEmailInvite(const TeamPendingInvite& invite) { return invite.email.has_value(); }
// expiresAt is present and not after now.
bool isInviteExpired(const TeamPendingInvite& invite, const core::DateTime& now);
// "Sent today", "Created 1 day ago", "Sent 3 days ago", by whole days since
// lastSentAt, else createdAt; none without either.
std::optional<QString> inviteSentText(const TeamPendingInvite& invite, const core::DateTime& now);
// "Expired" or "Expires Mar 7"; none without expiresAt.
std::optional<QString> inviteExpiryText(const TeamPendingInvite& invite, const core::DateTime& now);
// "47 of 50 uses left" for a shareable code with maxUses, never below 0.
std::optional<QString> inviteUsesLeftText(const TeamPendingInvite& invite);
// The role label, then each text above that is present, joined by " · ".
QString inviteMetaLine(const TeamPendingInvite& invite, const core::DateTime& now);

}  // namespace qv::teams
