#pragma once

#include <QString>
#include <optional>

#include "core/records/record.h"
#include "core/time/date_time.h"
#include "features/teams/models/team_role.h"

namespace qv::teams {

// A document of teams/{teamId}/pendingInvites, known by its code (the
// document id is not read). Only the invite callables write these. An
// imported player's invite carries the jersey number and position the file
// gave, for the roster entry made when the code is redeemed.
struct TeamPendingInvite {
  QString code;
  std::optional<QString> email;
  TeamRole role = TeamRole::player;
  std::optional<QString> createdBy;
  std::optional<core::DateTime> createdAt;
  std::optional<core::DateTime> lastSentAt;
  std::optional<core::DateTime> expiresAt;
  std::optional<int> maxUses;
  std::optional<int> useCount;
  bool claimed = false;
  std::optional<int> jerseyNumber;
  std::optional<QString> position;

  QV_RECORD(TeamPendingInvite, QV_F(code), QV_F(email), QV_F(role).orDefault().whenUnknown(TeamRole::player),
            QV_F(createdBy), QV_F(createdAt), QV_F(lastSentAt), QV_F(expiresAt), QV_F(maxUses), QV_F(useCount),
            QV_F(claimed).orDefault(), QV_F(jerseyNumber), QV_F(position))
};

}  // namespace qv::teams
