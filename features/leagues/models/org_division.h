#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "core/records/record.h"
#include "core/time/date_time.h"

namespace qv::leagues {

// organizations/{orgId}/divisions/{divisionId}: a group of the league's
// teams within one season.
struct OrgDivision {
  std::optional<QString> id;
  QString name;
  QString seasonId;
  QStringList teamIds;
  core::DateTime createdAt;

  QV_RECORD(OrgDivision, QV_KEY(id), QV_F(name), QV_F(seasonId), QV_F(teamIds), QV_F(createdAt))
};

}  // namespace qv::leagues
