#pragma once

#include <QString>

#include "features/teams/models/uid_map.h"
#include "platform/state/providers.h"

namespace qv::teams {

// What the providers below compute (defined in the source).
platform::async::Task<UidMap<QString>> teamNameByUidOf(platform::state::Ref& ref, QString teamId);
platform::async::Task<UidMap<QString>> teamNamesByUidOf(platform::state::Ref& ref, QString teamId);

// Each member's name as the running season shows it (the roster entry's
// name over the member's own, else "Unnamed player"), in the members' order.
inline const auto teamNameByUidProvider = platform::state::FutureProvider<UidMap<QString>>::family<QString>(
    "teamNameByUidProvider",
    [](platform::state::Ref& ref, const QString& teamId) { return teamNameByUidOf(ref, teamId); });
// Each member's own name, else "Unnamed player"; no roster lookup.
inline const auto teamNamesByUidProvider = platform::state::FutureProvider<UidMap<QString>>::family<QString>(
    "teamNamesByUidProvider",
    [](platform::state::Ref& ref, const QString& teamId) { return teamNamesByUidOf(ref, teamId); });

}  // namespace qv::teams
