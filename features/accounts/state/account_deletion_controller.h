#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "features/accounts/models/account_setup.h"
#include "features/accounts/state/result_controller.h"

namespace qv::accounts {

// What the person entered to confirm it's them: the password for a password
// account, none for Google and Apple (their sign-in asks).
struct ReauthResult {
  std::optional<QString> password;
};

// Asks the person to confirm it's them with the given method; none when they
// dismissed the question.
using ReauthPrompt = std::function<platform::async::Task<std::optional<ReauthResult>>(SignInMethod)>;

// Deleting the account through the server: the state is true once the
// account is gone and the person signed out, false otherwise.
class DeleteAccountController : public ResultController<bool> {
 public:
  platform::state::AsyncValue<bool> build() override;
  // When the server wants a recent sign-in, asks through `prompt`,
  // re-authenticates and asks the server once more; the second answer is
  // final. Dismissing the prompt leaves the person signed in with false.
  platform::async::Task<> requestAccountDeletion(ReauthPrompt prompt);
};

extern const platform::state::NotifierProvider<DeleteAccountController> deleteAccountProvider;

}  // namespace qv::accounts
