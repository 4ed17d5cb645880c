#pragma once

#include <QString>
#include <optional>

#include "core/records/record.h"
#include "core/time/date_time.h"
#include "features/teams/models/jersey_design.h"
#include "features/teams/models/team_enums.h"

namespace qv::teams {

// teams/{teamId}. The id is always the document id and is never stored;
// `currentSeasonId` names the running season, absent when none runs.
struct Team {
  std::optional<QString> id;
  QString name;
  QString createdBy;
  core::DateTime createdAt;
  std::optional<QString> currentSeasonId;
  TeamSport sport = TeamSport::other;
  std::optional<QString> orgId;
  bool demo = false;
  VolleyballFormat volleyballFormat = VolleyballFormat::four;
  std::optional<QString> photoUrl;
  JerseyDesign jersey;

  QV_RECORD(Team, QV_KEY(id), QV_F(name), QV_F(createdBy), QV_F(createdAt), QV_F(currentSeasonId),
            QV_F(sport).orDefault().whenUnknown(TeamSport::other), QV_F(orgId), QV_F(demo).orDefault(),
            QV_F(volleyballFormat).orDefault().whenUnknown(VolleyballFormat::four), QV_F(photoUrl),
            QV_F(jersey).orDefault())
};

// The team of a stored document. The id is the document id: a stored "id"
// key, of whatever type, is ignored rather than failing the read.
Team teamFromData(platform::docdb::Map data, const QString& documentId);

}  // namespace qv::teams
