#pragma once

#include <QString>
#include <optional>

#include "core/records/record.h"
#include "core/time/date_time.h"
#include "features/leagues/models/league_enums.h"

namespace qv::leagues {

// organizations/{orgId}/pendingInvites/{inviteId}, written only by the
// backend: an admin or captain invite e-mailed to a person, or a league
// team code (kind team).
struct OrgPendingInvite {
  std::optional<QString> id;
  QString code;
  std::optional<QString> email;
  OrgInviteKind kind = OrgInviteKind::team;
  std::optional<QString> teamId;
  std::optional<QString> teamName;
  QString createdBy;
  core::DateTime createdAt;
  std::optional<core::DateTime> lastSentAt;
  std::optional<core::DateTime> expiresAt;
  bool claimed = false;

  QV_RECORD(OrgPendingInvite, QV_KEY(id), QV_F(code), QV_F(email), QV_F(kind), QV_F(teamId), QV_F(teamName),
            QV_F(createdBy), QV_F(createdAt), QV_F(lastSentAt), QV_F(expiresAt), QV_F(claimed).orDefault())
};

}  // namespace qv::leagues
