#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "core/records/record.h"
#include "core/time/date_time.h"
#include "features/leagues/models/league_enums.h"
#include "features/leagues/models/league_paths.h"
#include "features/teams/models/team_enums.h"

namespace qv::leagues {

// organizations/{orgId}; the id is the document id. Unlike a team's, an
// unlisted sport name fails the read: a league's sport is written only by
// the backend, so an unknown name is damage, not a newer sport.
struct Organization {
  std::optional<QString> id;
  QString name;
  QString createdBy;
  std::optional<QString> ownerUid;
  core::DateTime createdAt;
  teams::TeamSport sport = teams::TeamSport::other;
  QStringList teamIds;
  std::optional<QString> logoUrl;
  QString colorHex = QString::fromLatin1(kDefaultLeagueColorHex);
  QString timezone = QString::fromLatin1(kDefaultLeagueTimezone);
  OrgStatus status = OrgStatus::active;
  std::optional<QString> currentSeasonId;
  std::optional<QString> publicShareId;
  bool demo = false;
  std::optional<core::DateTime> demoExpiresAt;

  QV_RECORD(Organization, QV_KEY(id), QV_F(name), QV_F(createdBy), QV_F(ownerUid), QV_F(createdAt),
            QV_F(sport).orDefault(), QV_F(teamIds), QV_F(logoUrl), QV_F(colorHex).orDefault(),
            QV_F(timezone).orDefault(), QV_F(status).orDefault(), QV_F(currentSeasonId), QV_F(publicShareId),
            QV_F(demo).orDefault(), QV_F(demoExpiresAt))
};

// True when uid is the league's owner: its ownerUid, or its creator while
// no owner is recorded. False without a uid.
bool isOrgOwner(const Organization& organization, const std::optional<QString>& uid);

}  // namespace qv::leagues
