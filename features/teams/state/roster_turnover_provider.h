#pragma once

#include <QString>
#include <optional>

#include "features/teams/models/roster_turnover.h"
#include "platform/state/providers.h"

namespace qv::teams {

platform::async::Task<std::optional<SeasonTurnover>> rosterTurnoverOf(platform::state::Ref& ref, QString teamId);

// The turnover between the team's two newest seasons, read once while the
// provider lives (later changes show when it is created again); none with
// fewer than two seasons.
extern const platform::state::FutureProvider<std::optional<SeasonTurnover>>::Family<QString> rosterTurnoverProvider;

}  // namespace qv::teams
