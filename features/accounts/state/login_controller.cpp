/*
 * Signs people in by e-mail, Google, Apple or as a guest, and runs the age gate for new provider
 * accounts. The public methods read their repositories, then run a coroutine from the top of the
 * file through runAction or guard. A provider sign-in that meets a new account stops before saving
 * a profile and marks the age as due. From there confirmAge either saves the profile and finishes
 * the set-up or discards the account, and declineNewAccount discards it outright.
 */
#include "features/accounts/state/login_controller.h"

#include "core/errors/age_gate_refusal.h"
#include "core/services/analytics_service.h"
#include "features/accounts/state/account_providers.h"
#include "features/accounts/state/age_check.h"
#include "features/accounts/state/clock_time.h"
#include "features/accounts/state/pending_account_setup.h"

namespace qv::accounts {

namespace {

namespace async = platform::async;
namespace state = platform::state;
using platform::auth::UserCredential;

// The first document the stream delivers, or its first error.
async::Task<> firstUserDocument(async::Stream<FirestoreUser> users) {
  // Shared between the two callbacks and the waiting coroutine; whichever callback settles it
  // supplies the outcome. Index 1 stands for a document having arrived, whose content is not kept.
  auto arrived = std::make_shared<async::detail::Race<void>>();
  // Kept in a named variable so the subscription lives until the wait below is over.
  const async::Subscription listening = users.listen(
      [arrived](const FirestoreUser&) { arrived->settle(decltype(arrived->outcome)(std::in_place_index<1>)); },
      [arrived](std::exception_ptr error) { arrived->settle(error); });
  co_await async::detail::RaceAwaiter<void>(arrived);
  // Turns the settled outcome into a normal return or the stream's error.
  arrived->take();
}

// Waits for the signed-in user's document; after the limit the sign-in
// counts as done anyway, while a read error fails it.
async::Task<> waitForUserDocument(UserRepository users, async::Clock& clock, QString uid) {
  try {
    async::Task<> arrival = firstUserDocument(users.watchUser(uid));
    co_await async::withTimeout(std::move(arrival), LoginController::kUserDocumentWait, clock);
  } catch (const async::TimeoutError&) {
  }
}

async::Task<> emailSignIn(AuthRepository auth, UserRepository users, async::Clock* clock, QString email,
                          QString password) {
  const UserCredential signedIn = co_await auth.signInWithEmailAndPassword(email, password);
  const std::optional<QString> noName;
  co_await users.saveSignedInProfile(signedIn.user, false, noName);
  // Comes after the profile is saved, and makes the e-mail sign-in finish only once the document
  // can be read or the limit has passed.
  co_await waitForUserDocument(users, *clock, signedIn.user.uid);
}

// The callable given to runAction returns no value, so the finding that the account is new travels
// back through the shared flag.
async::Task<> providerSignIn(AuthRepository auth, UserRepository users,
                             std::shared_ptr<PendingAccountSetupNotifier> setup, LoginController::SignInStep step,
                             std::shared_ptr<bool> newAccount) {
  async::Task<UserCredential> signingIn = step();
  const UserCredential signedIn = co_await std::move(signingIn);
  // An account declined or left at the gate before is still new.
  if (signedIn.additionalUserInfo.isNewUser || setup->ageDueFor(signedIn.user.uid)) {
    *newAccount = true;
    // Leaves before the profile is saved: for a new account that waits until confirmAge accepts
    // the birth date.
    co_return;
  }
  // Asks for the current user again rather than using the one in the credential.
  const platform::auth::AuthUser user = auth.requireCurrentUser();
  const std::optional<QString> noName;
  co_await users.saveSignedInProfile(user, false, noName);
}

async::Task<UserCredential> googleSignIn(AuthRepository auth) {
  const platform::auth::AuthCredential credential = co_await auth.googleStep();
  co_return co_await auth.signInWithCredential(credential);
}

async::Task<UserCredential> appleSignIn(AuthRepository auth) {
  const AppleCredentialResult apple = co_await auth.appleCredential();
  const UserCredential signedIn = co_await auth.signInWithCredential(apple.credential);
  // A name the account already has is kept. Apple's full name is used only when this one is
  // missing or empty.
  const std::optional<QString> shown = auth.requireCurrentUser().displayName;
  if (apple.fullName && (!shown || shown->isEmpty())) {
    co_await auth.setDisplayName(*apple.fullName);
    // The earlier credential holds the user from before the name was set, so a new one is built.
    // The additional info is carried over because providerSignIn reads isNewUser from it.
    co_return UserCredential{auth.requireCurrentUser(), signedIn.additionalUserInfo};
  }
  co_return UserCredential(signedIn);
}

// Guests skip both the age gate and the wait for the document.
async::Task<> guestSignIn(AuthRepository auth, UserRepository users) {
  const UserCredential signedIn = co_await auth.signInAnonymously();
  const std::optional<QString> noName;
  co_await users.saveSignedInProfile(signedIn.user, false, noName);
}

async::Task<> confirmedProfile(AuthRepository auth, UserRepository users) {
  const platform::auth::AuthUser user = auth.requireCurrentUser();
  const std::optional<QString> noName;
  // The one profile save here that passes true, made after the birth date was accepted.
  co_await users.saveSignedInProfile(user, true, noName);
}

}  // namespace

async::Task<> LoginController::signInWithEmail(QString email, QString password) {
  const auto keep = keepSelf();
  const AuthRepository auth = ref().read(authRepositoryProvider);
  const UserRepository users = ref().read(userRepositoryProvider);
  async::Clock* clock = ref().read(clockProvider);
  const core::AnalyticsService analytics = ref().read(core::analyticsServiceProvider);
  std::function<async::Task<>()> signingIn = [=] { return emailSignIn(auth, users, clock, email, password); };
  // The event is logged only when runAction reports success, and the analytics service was read
  // before the wait.
  if (co_await runAction(*this, std::move(signingIn))) {
    analytics.logEvent(QStringLiteral("login"), {{QStringLiteral("method"), QStringLiteral("email")}});
  }
}

async::Task<> LoginController::signInWithGoogle() {
  const AuthRepository auth = ref().read(authRepositoryProvider);
  SignInStep step = [auth] { return googleSignIn(auth); };
  co_await signInWithProvider(std::move(step));
}

async::Task<> LoginController::signInWithApple() {
  const AuthRepository auth = ref().read(authRepositoryProvider);
  SignInStep step = [auth] { return appleSignIn(auth); };
  co_await signInWithProvider(std::move(step));
}

async::Task<> LoginController::signInWithProvider(SignInStep step) {
  const auto keep = keepSelf();
  const SignInServices services = readServices();
  // Set before the sign-in starts, so the set-up notifier is told before the auth service can
  // report the new user.
  services.setup->markSigningIn();
  const auto newAccount = std::make_shared<bool>(false);
  std::function<async::Task<>()> signingIn = [=] {
    return providerSignIn(services.auth, services.users, services.setup, step, newAccount);
  };
  // The result is not checked: a failed sign-in leaves the flag false and goes on to
  // completeAccountSetup as well, which ends the set-up begun above.
  co_await runAction(*this, std::move(signingIn));
  if (*newAccount) {
    services.setup->markNeedsAge();
    co_return;
  }
  co_await completeAccountSetup(services);
}

async::Task<> LoginController::signInAsGuest() {
  const AuthRepository auth = ref().read(authRepositoryProvider);
  const UserRepository users = ref().read(userRepositoryProvider);
  std::function<async::Task<>()> signingIn = [=] { return guestSignIn(auth, users); };
  co_await runAction(*this, std::move(signingIn));
}

async::Task<> LoginController::confirmAge(QDate birthDate) {
  const auto keep = keepSelf();
  const SignInServices services = readServices();
  const QDate today = todayOn(*ref().read(clockProvider));
  setState(state::AsyncValue<state::Empty>::loading());
  // With a birth date of 15 June 2010 and today 14 June 2023 the age is 12, so the account is
  // discarded.
  if (!isOldEnough(birthDate, today)) {
    async::Task<> discarding = discardNewAccount(services);
    const state::AsyncValue<state::Empty> discarded = co_await state::guard(std::move(discarding));
    // A failure to discard takes precedence over the refusal, so the person sees that the account
    // could not be removed.
    setState(discarded.hasError()
                 ? discarded
                 : state::AsyncValue<state::Empty>::error(std::make_exception_ptr(core::AgeGateRefusal())));
    co_return;
  }
  async::Task<> stamping = confirmedProfile(services.auth, services.users);
  setState(co_await state::guard(std::move(stamping)));
  // Runs even if saving the profile failed. That error stays in the state unless finishing fails
  // too and replaces it.
  co_await completeAccountSetup(services);
}

async::Task<> LoginController::declineNewAccount() {
  const auto keep = keepSelf();
  const SignInServices services = readServices();
  setState(state::AsyncValue<state::Empty>::loading());
  async::Task<> discarding = discardNewAccount(services);
  setState(co_await state::guard(std::move(discarding)));
}

// Gathers the services in one go, so the steps after an await work on these copies and need no
// further lookup.
LoginController::SignInServices LoginController::readServices() {
  return {ref().read(pendingAccountSetupProvider.notifier()), ref().read(authRepositoryProvider),
          ref().read(userRepositoryProvider)};
}

async::Task<> LoginController::completeAccountSetup(SignInServices services) {
  async::Task<> finishing = finishAccountSetup(services.setup, services.users, services.auth.currentUser());
  // guard turns an exception into an error value, which lets the clean-up below run.
  const state::AsyncValue<state::Empty> finished = co_await state::guard(std::move(finishing));
  if (finished.hasError()) {
    // Ends the set-up on failure too, since a stage left pending would keep the user-document
    // stream silent. On success the state is left as the caller set it.
    services.setup->clearAccountSetup();
    setState(finished);
  }
}

// If the deletion throws, neither branch runs and the error goes to the caller's guard.
async::Task<> LoginController::discardNewAccount(SignInServices services) {
  const bool deleted = co_await services.auth.deleteDeclinedAccountAndSignOut();
  if (deleted) {
    services.setup->clearAccountSetup();
  } else {
    // The account still exists, so its age stays due and providerSignIn sends it back to the gate
    // at the next sign-in, even though it no longer counts as new.
    services.setup->keepAgeDue();
  }
}

const platform::state::NotifierProvider<LoginController> loginProvider("loginProvider");

}  // namespace qv::accounts
