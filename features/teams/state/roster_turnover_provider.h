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
inline const auto rosterTurnoverProvider =
    platform::state::FutureProvider<std::optional<SeasonTurnover>>::family<QString>(
        "rosterTurnoverProvider",
        [](platform::state::Ref& ref, const QString& teamId) { return rosterTurnoverOf(ref, teamId); });

}  // namespace qv::teams
