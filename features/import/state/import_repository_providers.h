#pragma once

#include "core/backend/backend_providers.h"
#include "features/import/data/import_functions_repository.h"
#include "features/import/data/imported_games_repository.h"
#include "platform/state/providers.h"

namespace qv::importing {

inline const auto importFunctionsRepositoryProvider = platform::state::Provider<ImportFunctionsRepository>(
    "importFunctionsRepositoryProvider",
    [](platform::state::Ref& ref) { return ImportFunctionsRepository(*ref.watch(core::firebaseFunctionsProvider)); });

inline const auto importedGamesRepositoryProvider = platform::state::Provider<ImportedGamesRepository>(
    "importedGamesRepositoryProvider",
    [](platform::state::Ref& ref) { return ImportedGamesRepository(*ref.watch(core::firebaseFirestoreProvider)); });

}  // namespace qv::importing
