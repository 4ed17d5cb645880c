#pragma once

#include <QString>
#include <optional>

#include "core/records/record.h"
#include "core/time/date_time.h"
#include "features/leagues/models/league_enums.h"

namespace qv::leagues {

// organizations/{orgId}/auditLog/{entryId}, written only by the backend.
// An action this build does not know reads as `unknown`; a missing one
// fails the read.
struct OrgAuditEntry {
  std::optional<QString> id;
  QString actorUid;
  std::optional<QString> actorName;
  OrgAuditAction action = OrgAuditAction::unknown;
  std::optional<QString> targetName;
  std::optional<QString> targetId;
  core::DateTime createdAt;

  QV_RECORD(OrgAuditEntry, QV_KEY(id), QV_F(actorUid), QV_F(actorName),
            QV_F(action).whenUnknown(OrgAuditAction::unknown), QV_F(targetName), QV_F(targetId), QV_F(createdAt))
};

}  // namespace qv::leagues
