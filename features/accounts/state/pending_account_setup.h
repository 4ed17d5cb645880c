#pragma once

#include <memory>
#include <optional>

#include "core/services/preferences_service.h"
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
//
// A new account waiting for its age is also kept in the preferences under
// its uid, so quitting at the age gate does not pass it: on the next start
// the same signed-in account is back at the gate, and a declined account
// whose deletion failed comes back to the gate at its next sign-in (when a
// fresh sign-in lets the deletion go through).
class PendingAccountSetupNotifier : public platform::state::Notifier<std::optional<AccountSetupStage>> {
 public:
  std::optional<AccountSetupStage> build() override;
  void markSigningIn() { setState(AccountSetupStage::signingIn); }
  // For the account signed in now.
  void markNeedsAge();
  void clearAccountSetup();
  // Ends the flow but keeps the account due at the gate (its deletion failed).
  void keepAgeDue() { setState(std::nullopt); }
  // Whether the account still has to pass the age gate.
  bool ageDueFor(const QString& uid);

 private:
  core::PreferencesService preferences();
};

// Lives for the whole run: its stage survives while nothing watches it.
extern const platform::state::NotifierProvider<PendingAccountSetupNotifier> pendingAccountSetupProvider;

// Ends a sign-in flow: clears the stage, then makes sure the signed-in
// user's document exists (nothing more when `user` is none).
platform::async::Task<> finishAccountSetup(std::shared_ptr<PendingAccountSetupNotifier> setup, UserRepository users,
                                           std::optional<platform::auth::AuthUser> user);

}  // namespace qv::accounts
