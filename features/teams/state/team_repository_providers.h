#pragma once

#include "core/backend/backend_providers.h"
#include "features/teams/data/roster_repository.h"
#include "features/teams/data/team_functions_repository.h"
#include "features/teams/data/team_repository.h"
#include "platform/state/providers.h"

namespace qv::teams {

inline const auto teamRepositoryProvider = platform::state::Provider<TeamRepository>(
    "teamRepositoryProvider",
    [](platform::state::Ref& ref) { return TeamRepository(*ref.watch(core::firebaseFirestoreProvider)); });

inline const auto rosterRepositoryProvider = platform::state::Provider<RosterRepository>(
    "rosterRepositoryProvider",
    [](platform::state::Ref& ref) { return RosterRepository(*ref.watch(core::firebaseFirestoreProvider)); });

// Created over the callables client of region "us-central1"; the
// controllers read it when an operation starts.
inline const auto teamFunctionsRepositoryProvider = platform::state::Provider<TeamFunctionsRepository>(
    "teamFunctionsRepositoryProvider",
    [](platform::state::Ref& ref) { return TeamFunctionsRepository(*ref.watch(core::firebaseFunctionsProvider)); });

}  // namespace qv::teams
