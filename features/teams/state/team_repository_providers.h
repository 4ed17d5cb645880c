#pragma once

#include "core/backend/backend_providers.h"
#include "features/teams/data/roster_repository.h"
#include "features/teams/data/team_repository.h"
#include "platform/state/providers.h"

namespace qv::teams {

inline const auto teamRepositoryProvider = platform::state::Provider<TeamRepository>(
    "teamRepositoryProvider",
    [](platform::state::Ref& ref) { return TeamRepository(*ref.watch(core::firebaseFirestoreProvider)); });

inline const auto rosterRepositoryProvider = platform::state::Provider<RosterRepository>(
    "rosterRepositoryProvider",
    [](platform::state::Ref& ref) { return RosterRepository(*ref.watch(core::firebaseFirestoreProvider)); });

}  // namespace qv::teams
