/*
 * Declares the providers that hand out the league's database and cloud function repositories, so
 * state code reaches them through a Ref instead of constructing them.
 */
#pragma once

#include "core/backend/backend_providers.h"
#include "features/leagues/data/organization_functions_repository.h"
#include "features/leagues/data/organization_repository.h"
#include "platform/state/providers.h"

namespace qv::leagues {

extern const platform::state::Provider<OrganizationRepository> organizationRepositoryProvider;

extern const platform::state::Provider<OrganizationFunctionsRepository> organizationFunctionsRepositoryProvider;

}  // namespace qv::leagues
