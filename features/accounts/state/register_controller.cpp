/*
 * Registers an e-mail account in a fixed order: age check, signing-in stage, account creation,
 * profile document, auth profile name, and finally the end of the stage. The age check comes
 * before everything that leaves a trace, so a refusal touches neither the stage nor the auth
 * service. The action's outcome becomes the controller's state, and the closing step runs after
 * success and failure alike.
 */
#include "features/accounts/state/register_controller.h"

#include "core/errors/age_gate_refusal.h"
#include "core/services/analytics_service.h"
#include "features/accounts/state/account_providers.h"
#include "features/accounts/state/age_check.h"
#include "features/accounts/state/clock_time.h"
#include "features/accounts/state/pending_account_setup.h"
#include "platform/auth/auth.h"
#include "platform/state/async_value.h"

namespace qv::accounts {

namespace {

namespace async = platform::async;
namespace state = platform::state;

// The auth profile's name only helps the first screens; the user document
// already holds it, so a failure here is a warning, not a failed sign-up.
async::Task<> nameAuthProfile(AuthRepository auth, core::AppLogger* logger, QString name) {
  try {
    async::Task<> naming = auth.setDisplayName(name);
    co_await naming;
  } catch (...) {
    logger->logWarning(QStringLiteral("Auth profile name update failed"), std::current_exception(),
                       state::captureStackTrace());
  }
}

async::Task<> createAccount(platform::auth::Auth* authService, AuthRepository auth, UserRepository users,
                            core::AppLogger* logger, QString name, QString email, QString password) {
  const platform::auth::UserCredential created = co_await authService->createUserWithEmailAndPassword(email, password);
  const std::optional<QString> shownName = name;
  // The name is passed separately because the account was created from e-mail and password alone
  // and its auth profile is still unnamed here.
  co_await users.saveSignedInProfile(created.user, true, shownName);
  co_await nameAuthProfile(auth, logger, name);
}

}  // namespace

async::Task<> RegisterController::registerWithEmail(QDate birthDate, QString name, QString email, QString password) {
  // Holds the controller across the waits below, since its provider may be dropped while they run.
  const auto keep = keepSelf();
  const QDate today = todayOn(*ref().read(clockProvider));
  if (!isOldEnough(birthDate, today)) {
    setState(state::AsyncValue<state::Empty>::error(std::make_exception_ptr(core::AgeGateRefusal())));
    co_return;
  }
  // Everything needed later is read before the first wait, while the provider is certain to be
  // there.
  platform::auth::Auth* authService = ref().read(core::firebaseAuthProvider);
  const AuthRepository auth = ref().read(authRepositoryProvider);
  const UserRepository users = ref().read(userRepositoryProvider);
  core::AppLogger* logger = ref().read(core::inAppLoggerProvider);
  const core::AnalyticsService analytics = ref().read(core::analyticsServiceProvider);
  const std::shared_ptr<PendingAccountSetupNotifier> setup = ref().read(pendingAccountSetupProvider.notifier());

  setup->markSigningIn();
  // Captures by value, so the action has its own copies of the arguments and services.
  std::function<async::Task<>()> creating = [=] {
    return createAccount(authService, auth, users, logger, name, email, password);
  };
  const bool created = co_await runAction(*this, std::move(creating));
  if (created) {
    analytics.logEvent(QStringLiteral("sign_up"), {{QStringLiteral("method"), QStringLiteral("email")}});
  }
  // Whether or not the account came about, the stage ends here.
  async::Task<> finishing = finishAccountSetup(setup, users, auth.currentUser());
  // Guarded so that a failed document write comes back as a value and the stage can still be
  // cleared.
  const state::AsyncValue<state::Empty> finished = co_await state::guard(std::move(finishing));
  if (finished.hasError()) {
    setup->clearAccountSetup();
    // The first error wins: after "email-already-in-use", a failure in the closing step does not
    // replace it.
    if (!this->state().hasError()) setState(finished);
  }
}

const platform::state::NotifierProvider<RegisterController> registerProvider("registerProvider");

}  // namespace qv::accounts
