/*
 * Sends a password reset request through the account functions, with runAction carrying the
 * outcome.
 */
#include "features/accounts/state/forgot_password_controller.h"

#include "features/accounts/state/account_providers.h"

namespace qv::accounts {

platform::async::Task<> ForgotPasswordController::sendResetLink(QString email, std::optional<QString> redirect) {
  const AccountFunctionsRepository functions = ref().read(accountFunctionsRepositoryProvider);
  // The repository, address and return location are copied into the callable, which hands back the
  // request's task for runAction to wait on.
  std::function<platform::async::Task<>()> sending = [=] { return functions.callSendPasswordReset(email, redirect); };
  co_await runAction(*this, std::move(sending));
}

const platform::state::NotifierProvider<ForgotPasswordController> forgotPasswordProvider("forgotPasswordProvider");

}  // namespace qv::accounts
