/*
 * Deletes the signed-in account through a server function, then signs out. The controller reads
 * both repositories, wraps the deletion coroutine in a callable and hands it to runForResult. The
 * server is tried first, and the person is only asked to confirm when its error gives
 * requires-recent-login as the reason.
 */
#include "features/accounts/state/account_deletion_controller.h"

#include "features/accounts/state/account_providers.h"
#include "platform/functions/functions_exception.h"

namespace qv::accounts {

namespace {

namespace async = platform::async;
namespace state = platform::state;

async::Task<bool> deleteAccount(AuthRepository auth, AccountFunctionsRepository functions, ReauthPrompt prompt) {
  std::exception_ptr needsRecentLogin;
  try {
    co_await functions.callDeleteAccount();
  } catch (const platform::functions::FunctionsException& error) {
    if (deleteAccountReason(error) != QStringLiteral("requires-recent-login")) throw;
    // Kept for after the handler, because C++ does not allow co_await inside a catch block and
    // both the prompt and the retry have to wait.
    needsRecentLogin = std::current_exception();
  }
  if (needsRecentLogin) {
    const std::optional<SignInMethod> method = primarySignInMethod(auth.signInMethodsOfCurrentUser());
    // With no method to confirm with, the server's first error goes to the caller unchanged.
    if (!method) std::rethrow_exception(needsRecentLogin);
    async::Task<std::optional<ReauthResult>> asking = prompt(*method);
    const std::optional<ReauthResult> confirmed = co_await std::move(asking);
    if (!confirmed) co_return false;
    co_await auth.reauthenticate(confirmed->password);
    // Outside the try block, so a second requires-recent-login goes up as an error instead of
    // prompting again.
    co_await functions.callDeleteAccount();
  }
  co_await auth.signOut();
  co_return true;
}

}  // namespace

state::AsyncValue<bool> DeleteAccountController::build() { return state::AsyncValue<bool>::data(false); }

async::Task<> DeleteAccountController::requestAccountDeletion(ReauthPrompt prompt) {
  const AuthRepository auth = ref().read(authRepositoryProvider);
  const AccountFunctionsRepository functions = ref().read(accountFunctionsRepositoryProvider);
  std::function<async::Task<bool>()> deletion = [=] { return deleteAccount(auth, functions, prompt); };
  co_await runForResult(std::move(deletion));
}

const platform::state::NotifierProvider<DeleteAccountController> deleteAccountProvider("deleteAccountProvider");

}  // namespace qv::accounts
