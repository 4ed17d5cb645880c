/*
 * Builds the import repositories on the app's Firebase clients, Functions for one and Firestore
 * for the other. Each builder dereferences the client it watches, which must be non-null by then.
 */
#include "features/import/state/import_repository_providers.h"

namespace qv::importing {

const platform::state::Provider<ImportFunctionsRepository> importFunctionsRepositoryProvider(
    "importFunctionsRepositoryProvider",
    [](platform::state::Ref& ref) { return ImportFunctionsRepository(*ref.watch(core::firebaseFunctionsProvider)); });
const platform::state::Provider<ImportedGamesRepository> importedGamesRepositoryProvider(
    "importedGamesRepositoryProvider",
    [](platform::state::Ref& ref) { return ImportedGamesRepository(*ref.watch(core::firebaseFirestoreProvider)); });

}  // namespace qv::importing
