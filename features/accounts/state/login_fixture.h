#pragma once

// The accounts' test fixture with the container's Google and Apple sheet
// scripted, and shortcuts to the controllers and the set-up stage.

#include "features/accounts/data/accounts_fixture.h"
#include "features/accounts/state/account_providers.h"
#include "features/accounts/state/pending_account_setup.h"
#include "platform/testing/harness/provider_reads.h"

namespace qv::accounts::testing {

class LoginTest : public AccountsTest {
 protected:
  LoginTest()
      : AccountsTest([](platform::auth::ScriptedAccountChooser& sheet) {
          return Overrides{
              accountChooserProvider.overrideWithValue(static_cast<platform::auth::AccountChooser*>(&sheet))};
        }) {}

  template <class P>
  auto controller(const P& provider) {
    return harness.container().read(provider.notifier());
  }
  std::optional<AccountSetupStage> stage() { return harness.container().read(pendingAccountSetupProvider); }
  // Keeps a provider alive and listened for the rest of the test.
  template <class P>
  platform::state::ProviderSubscription<typename P::Value> keep(const P& provider) {
    return platform::testing::keepListened(harness.container(), provider);
  }
  void chooseGoogleAccount(const QString& email, std::optional<QString> givenName = std::nullopt) {
    chooser.queue(platform::auth::ChosenAccount{email, std::move(givenName), std::nullopt});
  }
};

}  // namespace qv::accounts::testing
