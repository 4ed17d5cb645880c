/*
 * Runs the repository's sign-out as a controller action, after resetting the push permission held
 * for the current user.
 */
#include "features/accounts/state/sign_out_controller.h"

#include "core/services/push_permission.h"
#include "features/accounts/state/account_providers.h"

namespace qv::accounts {

platform::async::Task<> SignOutController::signOut() {
  // The next user's permission is read afresh.
  ref().invalidate(core::pushPermissionProvider);
  const AuthRepository auth = ref().read(authRepositoryProvider);
  // The lambda owns a copy of the repository, so it does not depend on this function's local
  // variable.
  std::function<platform::async::Task<>()> signingOut = [auth] { return auth.signOut(); };
  co_await runAction(*this, std::move(signingOut));
}

const platform::state::NotifierProvider<SignOutController> signOutProvider("signOutProvider");

}  // namespace qv::accounts
