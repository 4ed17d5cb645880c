#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "core/records/record.h"
#include "core/time/date_time.h"
#include "features/leagues/models/league_enums.h"

namespace qv::leagues {

// organizations/{orgId}/seasons/{seasonId}; the id is the document id.
struct OrgSeason {
  std::optional<QString> id;
  QString name;
  core::DateTime createdAt;
  std::optional<core::DateTime> startDate;
  std::optional<core::DateTime> endDate;
  OrgSeasonStatus status = OrgSeasonStatus::active;
  QStringList teamIds;
  std::optional<qint64> weekCount;  // as stored: shown, never narrowed to an int
  std::optional<QString> championTeamId;

  QV_RECORD(OrgSeason, QV_KEY(id), QV_F(name), QV_F(createdAt), QV_F(startDate), QV_F(endDate),
            QV_F(status).orDefault(), QV_F(teamIds), QV_F(weekCount), QV_F(championTeamId))
};

}  // namespace qv::leagues
