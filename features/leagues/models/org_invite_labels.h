#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "core/time/date_time.h"
#include "features/leagues/models/org_pending_invite.h"

// How a league's pending invites read, all against one "now".
namespace qv::leagues {

QString inviteKindLabel(const OrgPendingInvite& invite);
// The address, or what stands in for one.
QString inviteRecipient(const OrgPendingInvite& invite);
// "today" or "N day(s) ago", from lastSentAt (createdAt without one).
QString inviteSentLabel(const OrgPendingInvite& invite, core::DateTime now);
bool isInviteExpired(const OrgPendingInvite& invite, core::DateTime now);
// None without an expiry; "Expired", "Expires today" or "Expires in N day(s)".
std::optional<QString> inviteExpiryLabel(const OrgPendingInvite& invite, core::DateTime now);
bool canResendInvite(const OrgPendingInvite& invite);
// Unexpired first, expired last; each newest sent first.
std::vector<OrgPendingInvite> sortedInvites(std::vector<OrgPendingInvite> invites, core::DateTime now);

}  // namespace qv::leagues
