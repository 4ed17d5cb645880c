#pragma once

#include <QtGlobal>

#include "core/records/record.h"
#include "features/teams/models/team.h"

namespace qv::leagues {

// One row of the league's dues roll-up; never stored.
struct OrgTeamPaymentSummary {
  teams::Team team;
  qint64 collectedCents = 0;
  qint64 outstandingCents = 0;

  QV_RECORD(OrgTeamPaymentSummary, QV_F(team), QV_F(collectedCents), QV_F(outstandingCents))
};

}  // namespace qv::leagues
