/*
 * Changes the e-mail address or the password of the signed-in account. Each controller reads the
 * auth repository, binds it and the arguments into a callable, and passes that to runForResult.
 * The coroutines above the controllers turn a repository call without a result into the value the
 * state should hold.
 */
#include "features/accounts/state/credential_change_controllers.h"

#include "features/accounts/state/account_providers.h"

namespace qv::accounts {

namespace {

namespace async = platform::async;
namespace state = platform::state;

// The parameters are taken by value, so the coroutine's frame holds its own copies while it is
// suspended.
async::Task<std::optional<QString>> sendEmailChange(AuthRepository auth, std::optional<QString> currentPassword,
                                                    QString newEmail) {
  co_await auth.changeEmail(currentPassword, newEmail);
  // Reached only if changeEmail did not throw, so a failed request never yields the new address.
  co_return std::optional<QString>(newEmail);
}

async::Task<bool> changeThePassword(AuthRepository auth, QString currentPassword, QString newPassword) {
  co_await auth.changePassword(currentPassword, newPassword);
  // An exception from changePassword skips this, so true stands for a completed change.
  co_return true;
}

}  // namespace

state::AsyncValue<std::optional<QString>> ChangeEmailController::build() {
  return state::AsyncValue<std::optional<QString>>::data(std::nullopt);
}

async::Task<> ChangeEmailController::changeEmail(std::optional<QString> currentPassword, QString newEmail) {
  const AuthRepository auth = ref().read(authRepositoryProvider);
  // Captures by value, so the callable does not depend on this method's parameters.
  std::function<async::Task<std::optional<QString>>()> send = [=] {
    return sendEmailChange(auth, currentPassword, newEmail);
  };
  co_await runForResult(std::move(send));
}

state::AsyncValue<bool> ChangePasswordController::build() { return state::AsyncValue<bool>::data(false); }

async::Task<> ChangePasswordController::changePassword(QString currentPassword, QString newPassword) {
  const AuthRepository auth = ref().read(authRepositoryProvider);
  std::function<async::Task<bool>()> change = [=] { return changeThePassword(auth, currentPassword, newPassword); };
  co_await runForResult(std::move(change));
}

const platform::state::NotifierProvider<ChangeEmailController> changeEmailProvider("changeEmailProvider");
const platform::state::NotifierProvider<ChangePasswordController> changePasswordProvider("changePasswordProvider");

}  // namespace qv::accounts
