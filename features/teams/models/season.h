#pragma once

#include <QString>
#include <optional>

#include "core/records/record.h"
#include "core/time/date_time.h"

namespace qv::teams {

// teams/{teamId}/seasons/{seasonId}; the id is the document id. A season
// has no status: the running one is the one the team's currentSeasonId names.
struct Season {
  std::optional<QString> id;
  QString name;
  std::optional<core::DateTime> startDate;
  std::optional<core::DateTime> endDate;
  core::DateTime createdAt;

  QV_RECORD(Season, QV_KEY(id), QV_F(name), QV_F(startDate), QV_F(endDate), QV_F(createdAt))
};

}  // namespace qv::teams
