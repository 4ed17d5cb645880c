#include "features/accounts/state/pending_account_setup.h"

#include "platform/auth/auth_user.h"

namespace qv::accounts {

platform::async::Task<> finishAccountSetup(std::shared_ptr<PendingAccountSetupNotifier> setup, UserRepository users,
                                           std::optional<platform::auth::AuthUser> user) {
  setup->clearAccountSetup();
  if (user) co_await users.createUserDocIfMissing(*user, std::nullopt);
}

const platform::state::NotifierProvider<PendingAccountSetupNotifier> pendingAccountSetupProvider(
    "pendingAccountSetupProvider", platform::state::Lifetime::keepAlive);

}  // namespace qv::accounts
