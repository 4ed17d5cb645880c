/*
 * Holds a playoff bracket as a stored record tied to one season and optionally to a division.
 */
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "core/records/record.h"
#include "core/time/date_time.h"

namespace qv::leagues {

// organizations/{orgId}/brackets/{bracketId}; seedTeamIds in seed order.
struct OrgBracket {
  std::optional<QString> id;
  QString name = QStringLiteral("Playoffs");
  QString seasonId;
  std::optional<QString> divisionId;
  // Position carries the seeding, so sorting this list or rebuilding it from a set would reseed
  // the bracket.
  QStringList seedTeamIds;
  QString createdBy;
  core::DateTime createdAt;

  QV_RECORD(OrgBracket, QV_KEY(id), QV_F(name).orDefault(), QV_F(seasonId), QV_F(divisionId), QV_F(seedTeamIds),
            QV_F(createdBy), QV_F(createdAt))
};

}  // namespace qv::leagues
