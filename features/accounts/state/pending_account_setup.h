#pragma once

#include <memory>
#include <optional>

#include "features/accounts/data/user_repository.h"
#include "features/accounts/models/account_setup.h"
#include "platform/async/task.h"
#include "platform/state/notifier.h"

namespace qv::platform::auth {
struct AuthUser;
}

namespace qv::accounts {

// The account set-up a sign-in flow has pending, if any. While one is, the
// user document stream stays loading and nothing seeds the document, so the
// redirect keeps the person on the sign-in pages.
class PendingAccountSetupNotifier : public platform::state::Notifier<std::optional<AccountSetupStage>> {
 public:
  std::optional<AccountSetupStage> build() override { return std::nullopt; }
  void markSigningIn() { setState(AccountSetupStage::signingIn); }
  void markNeedsAge() { setState(AccountSetupStage::needsAge); }
  void clearAccountSetup() { setState(std::nullopt); }
};

// Lives for the whole run: its stage survives while nothing watches it.
extern const platform::state::NotifierProvider<PendingAccountSetupNotifier> pendingAccountSetupProvider;

// Ends a sign-in flow: clears the stage, then makes sure the signed-in
// user's document exists (nothing more when `user` is none).
platform::async::Task<> finishAccountSetup(std::shared_ptr<PendingAccountSetupNotifier> setup, UserRepository users,
                                           std::optional<platform::auth::AuthUser> user);

}  // namespace qv::accounts
