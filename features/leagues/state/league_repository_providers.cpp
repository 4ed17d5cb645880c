/*
 * Builds the league repositories from the backend's Firestore and Functions clients; because the
 * clients are watched, replacing one, as a test override does, leads to a repository built on the
 * replacement.
 */
#include "features/leagues/state/league_repository_providers.h"

namespace qv::leagues {

const platform::state::Provider<OrganizationRepository> organizationRepositoryProvider(
    "organizationRepositoryProvider",
    [](platform::state::Ref& ref) { return OrganizationRepository(*ref.watch(core::firebaseFirestoreProvider)); });
const platform::state::Provider<OrganizationFunctionsRepository> organizationFunctionsRepositoryProvider(
    "organizationFunctionsRepositoryProvider", [](platform::state::Ref& ref) {
      return OrganizationFunctionsRepository(*ref.watch(core::firebaseFunctionsProvider));
    });

}  // namespace qv::leagues
