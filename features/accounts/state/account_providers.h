#pragma once

#include <memory>

#include "core/backend/backend_providers.h"
#include "core/services/logger_provider.h"
#include "core/services/service_providers.h"
#include "features/accounts/data/account_functions_repository.h"
#include "features/accounts/data/auth_repository.h"
#include "features/accounts/data/user_repository.h"
#include "platform/auth/identity_stand_in.h"
#include "platform/docdb/database.h"
#include "platform/state/providers.h"

namespace qv::accounts {

// The clock the backend app runs on: the repositories' waits and time
// limits and the age gate's today follow it (the harness's fake clock in tests).
inline const auto clockProvider = platform::state::Provider<platform::async::Clock*>(
    "clockProvider", [](platform::state::Ref& ref) { return &ref.watch(core::firebaseFirestoreProvider)->clock(); });

// The sheet in which a person picks the Google or Apple account to use.
platform::auth::AccountChooser* defaultAccountChooser();
inline const auto accountChooserProvider = platform::state::Provider<platform::auth::AccountChooser*>(
    "accountChooserProvider", [](platform::state::Ref&) { return defaultAccountChooser(); });

// The process's Google sign-in, which on this machine also serves Sign in
// with Apple: the local identity stand-in over the auth service.
inline const auto googleSignInProvider = platform::state::Provider<std::shared_ptr<platform::auth::IdentityStandIn>>(
    "googleSignInProvider",
    [](platform::state::Ref& ref) {
      return std::make_shared<platform::auth::IdentityStandIn>(*ref.watch(core::firebaseAuthProvider),
                                                               *ref.watch(accountChooserProvider));
    },
    platform::state::Lifetime::keepAlive);

inline const auto userRepositoryProvider =
    platform::state::Provider<UserRepository>("userRepositoryProvider", [](platform::state::Ref& ref) {
      return UserRepository(*ref.watch(core::firebaseFirestoreProvider), *ref.watch(core::firebaseMessagingProvider),
                            *ref.watch(core::inAppLoggerProvider), *ref.watch(clockProvider));
    });

inline const auto authRepositoryProvider =
    platform::state::Provider<AuthRepository>("authRepositoryProvider", [](platform::state::Ref& ref) {
      return AuthRepository(*ref.watch(core::firebaseAuthProvider), ref.watch(googleSignInProvider),
                            *ref.watch(core::firebaseMessagingProvider), ref.watch(userRepositoryProvider),
                            *ref.watch(core::inAppLoggerProvider), *ref.watch(clockProvider));
    });

inline const auto accountFunctionsRepositoryProvider = platform::state::Provider<AccountFunctionsRepository>(
    "accountFunctionsRepositoryProvider",
    [](platform::state::Ref& ref) { return AccountFunctionsRepository(*ref.watch(core::firebaseFunctionsProvider)); });

}  // namespace qv::accounts
