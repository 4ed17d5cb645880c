/*
 * Wires the account feature together from the core backend providers. The clock comes from the
 * Firestore instance and goes into both the user and the auth repository. The auth repository also
 * takes the Google sign-in and the user repository, so it sits at the end of the chain, while the
 * account functions need only the functions service.
 */
#include "features/accounts/state/account_providers.h"

namespace qv::accounts {

platform::auth::AccountChooserDialog* defaultAccountChooser() {
  // Built on the first call and kept until the process exits. Callers share this one dialog and
  // must not delete the pointer.
  static platform::auth::AccountChooserDialog dialog;
  return &dialog;
}

const platform::state::Provider<platform::async::Clock*> clockProvider("clockProvider", [](platform::state::Ref& ref) {
  // The address of the database's own clock: the pointer owns nothing and is good only as long as
  // that clock.
  return &ref.watch(core::firebaseFirestoreProvider)->clock();
});
const platform::state::Provider<platform::auth::AccountChooser*> accountChooserProvider(
    "accountChooserProvider",
    [](platform::state::Ref&) { return static_cast<platform::auth::AccountChooser*>(defaultAccountChooser()); });
const platform::state::Provider<std::shared_ptr<platform::auth::IdentityStandIn>> googleSignInProvider(
    "googleSignInProvider",
    [](platform::state::Ref& ref) {
      // A shared pointer, so the auth repository below can hold this same instance rather than a
      // copy.
      return std::make_shared<platform::auth::IdentityStandIn>(*ref.watch(core::firebaseAuthProvider),
                                                               *ref.watch(accountChooserProvider));
    },
    platform::state::Lifetime::keepAlive);
const platform::state::Provider<UserRepository> userRepositoryProvider(
    "userRepositoryProvider", [](platform::state::Ref& ref) {
      return UserRepository(*ref.watch(core::firebaseFirestoreProvider), *ref.watch(core::firebaseFunctionsProvider),
                            *ref.watch(core::firebaseMessagingProvider), *ref.watch(core::inAppLoggerProvider),
                            *ref.watch(clockProvider));
    });
const platform::state::Provider<AuthRepository> authRepositoryProvider(
    "authRepositoryProvider", [](platform::state::Ref& ref) {
      return AuthRepository(*ref.watch(core::firebaseAuthProvider), ref.watch(googleSignInProvider),
                            *ref.watch(core::firebaseMessagingProvider), ref.watch(userRepositoryProvider),
                            *ref.watch(core::inAppLoggerProvider), *ref.watch(clockProvider));
    });
const platform::state::Provider<AccountFunctionsRepository> accountFunctionsRepositoryProvider(
    "accountFunctionsRepositoryProvider",
    [](platform::state::Ref& ref) { return AccountFunctionsRepository(*ref.watch(core::firebaseFunctionsProvider)); });

}  // namespace qv::accounts
