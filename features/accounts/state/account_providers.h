#pragma once

#include <memory>

#include "core/backend/backend_providers.h"
#include "core/services/logger_provider.h"
#include "core/services/service_providers.h"
#include "features/accounts/data/account_functions_repository.h"
#include "features/accounts/data/auth_repository.h"
#include "features/accounts/data/user_repository.h"
#include "platform/auth/account_chooser_dialog.h"
#include "platform/auth/identity_stand_in.h"
#include "platform/docdb/database.h"
#include "platform/state/providers.h"

namespace qv::accounts {

// The clock the backend app runs on: the repositories' waits and time
// limits and the age gate's today follow it (the harness's fake clock in tests).
extern const platform::state::Provider<platform::async::Clock*> clockProvider;

// The sheet in which a person picks the Google or Apple account to use: the
// process's one, which start-up initialises with the Google client identifier.
platform::auth::AccountChooserDialog* defaultAccountChooser();
extern const platform::state::Provider<platform::auth::AccountChooser*> accountChooserProvider;

// The process's Google sign-in, which on this machine also serves Sign in
// with Apple: the local identity stand-in over the auth service.
extern const platform::state::Provider<std::shared_ptr<platform::auth::IdentityStandIn>> googleSignInProvider;

extern const platform::state::Provider<UserRepository> userRepositoryProvider;

extern const platform::state::Provider<AuthRepository> authRepositoryProvider;

extern const platform::state::Provider<AccountFunctionsRepository> accountFunctionsRepositoryProvider;

}  // namespace qv::accounts
