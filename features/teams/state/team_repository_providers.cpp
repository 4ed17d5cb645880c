/*
 * Builds the team repositories on the backend clients: two over the Firestore database, one over
 * the callable functions. Each factory watches its client's provider, so an override of that
 * client, as the test fixtures make, reaches the repository as well.
 */
#include "features/teams/state/team_repository_providers.h"

namespace qv::teams {

const platform::state::Provider<TeamRepository> teamRepositoryProvider(
    "teamRepositoryProvider",
    [](platform::state::Ref& ref) { return TeamRepository(*ref.watch(core::firebaseFirestoreProvider)); });
const platform::state::Provider<RosterRepository> rosterRepositoryProvider(
    "rosterRepositoryProvider",
    [](platform::state::Ref& ref) { return RosterRepository(*ref.watch(core::firebaseFirestoreProvider)); });
const platform::state::Provider<TeamFunctionsRepository> teamFunctionsRepositoryProvider(
    "teamFunctionsRepositoryProvider",
    [](platform::state::Ref& ref) { return TeamFunctionsRepository(*ref.watch(core::firebaseFunctionsProvider)); });

}  // namespace qv::teams
