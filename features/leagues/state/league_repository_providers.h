#pragma once

#include "core/backend/backend_providers.h"
#include "features/leagues/data/organization_functions_repository.h"
#include "features/leagues/data/organization_repository.h"
#include "platform/state/providers.h"

namespace qv::leagues {

inline const auto organizationRepositoryProvider = platform::state::Provider<OrganizationRepository>(
    "organizationRepositoryProvider",
    [](platform::state::Ref& ref) { return OrganizationRepository(*ref.watch(core::firebaseFirestoreProvider)); });

inline const auto organizationFunctionsRepositoryProvider = platform::state::Provider<OrganizationFunctionsRepository>(
    "organizationFunctionsRepositoryProvider", [](platform::state::Ref& ref) {
      return OrganizationFunctionsRepository(*ref.watch(core::firebaseFunctionsProvider));
    });

}  // namespace qv::leagues
