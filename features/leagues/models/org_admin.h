#pragma once

#include <QString>
#include <optional>

#include "core/records/record.h"
#include "core/time/date_time.h"
#include "features/leagues/models/league_enums.h"

namespace qv::leagues {

// organizations/{orgId}/admins/{uid}. The uid is stored data, read from
// the `uid` key and written back, never taken from the document id.
struct OrgAdmin {
  QString uid;
  std::optional<QString> displayName;
  OrgAdminRole role = OrgAdminRole::admin;
  core::DateTime joinedAt;
  std::optional<QString> invitedBy;

  QV_RECORD(OrgAdmin, QV_F(uid), QV_F(displayName), QV_F(role), QV_F(joinedAt), QV_F(invitedBy))
};

}  // namespace qv::leagues
