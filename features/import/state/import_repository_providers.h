/*
 * Shares the import repositories' providers; each is defined once in the .cpp, so every file that
 * includes this reaches the same provider object.
 */
#pragma once

#include "core/backend/backend_providers.h"
#include "features/import/data/import_functions_repository.h"
#include "features/import/data/imported_games_repository.h"
#include "platform/state/providers.h"

namespace qv::importing {

extern const platform::state::Provider<ImportFunctionsRepository> importFunctionsRepositoryProvider;

extern const platform::state::Provider<ImportedGamesRepository> importedGamesRepositoryProvider;

}  // namespace qv::importing
