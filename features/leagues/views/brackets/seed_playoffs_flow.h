#pragma once

#include <QString>
#include <optional>

#include "features/leagues/models/org_season.h"
#include "features/leagues/models/standings.h"
#include "platform/async/task.h"

class QWidget;

namespace qv::leagues {

// Offers the top of the standings (eight at most, in table order) as the
// seeds of a bracket and, once confirmed while `context`'s screen is still
// shown, creates it through seedPlayoffsProvider, whose state holds the new
// id. Nothing happens without a season id.
platform::async::Task<> confirmSeedPlayoffs(QWidget* context, QString orgId, std::optional<OrgSeason> season,
                                            Standings standings);

}  // namespace qv::leagues
