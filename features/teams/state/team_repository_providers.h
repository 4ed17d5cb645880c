#pragma once

#include "core/backend/backend_providers.h"
#include "features/teams/data/roster_repository.h"
#include "features/teams/data/team_functions_repository.h"
#include "features/teams/data/team_repository.h"
#include "platform/state/providers.h"

namespace qv::teams {

extern const platform::state::Provider<TeamRepository> teamRepositoryProvider;

extern const platform::state::Provider<RosterRepository> rosterRepositoryProvider;

// Created over the callables client of region "us-central1"; the
// controllers read it when an operation starts.
extern const platform::state::Provider<TeamFunctionsRepository> teamFunctionsRepositoryProvider;

}  // namespace qv::teams
