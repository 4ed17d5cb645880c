#pragma once

#include <QString>
#include <optional>

#include "core/records/record.h"
#include "core/time/date_time.h"
#include "features/teams/models/team_role.h"

namespace qv::teams {

// teams/{teamId}/members/{uid}. The uid is a stored field and is read from
// the data, never from the document id; a member without a role does not
// read, one whose role is not a TeamRole reads as a player.
struct TeamMember {
  QString uid;
  std::optional<QString> displayName;
  TeamRole role = TeamRole::player;
  core::DateTime joinedAt;
  std::optional<QString> invitedBy;
  std::optional<core::DateTime> chatLastReadAt;

  QV_RECORD(TeamMember, QV_F(uid), QV_F(displayName), QV_F(role).whenUnknown(TeamRole::player), QV_F(joinedAt),
            QV_F(invitedBy), QV_F(chatLastReadAt))
};

}  // namespace qv::teams
