// Registration and the seeded-account sign-in against the in-memory auth
// service, database and backend.
#include "features/accounts/state/register_controller.h"

#include <gtest/gtest.h>

#include "core/errors/age_gate_refusal.h"
#include "core/services/startup_providers.h"
#include "core/time/date_time.h"
#include "features/accounts/models/seed_accounts.h"
#include "features/accounts/state/debug_sign_in_controller.h"
#include "features/accounts/state/login_fixture.h"

namespace qv::accounts {
namespace {

namespace state = platform::state;

// Watches the registration from the outside: besides the final state, the listeners record the
// stages and loading phases it passed through, which are over by the time the awaited call
// returns.
class RegisterControllerTest : public testing::LoginTest {
 protected:
  std::shared_ptr<RegisterController> registration() { return controller(registerProvider); }
  state::AsyncValue<state::Empty> registerState() { return harness.container().read(registerProvider); }
  // The local date on the harness clock, so ages can be set to the exact day.
  QDate today() const {
    const auto micros =
        std::chrono::duration_cast<std::chrono::microseconds>(harness.clock().now().time_since_epoch()).count();
    return core::DateTime::fromMicrosecondsSinceEpoch(micros).localDate();
  }

  std::vector<std::optional<AccountSetupStage>> stagesSeen;
  // Counts loading states as they happen; zero proves that the action was not even started.
  int loadingSeen = 0;
  state::ProviderSubscription<std::optional<AccountSetupStage>> stageListener = harness.container().listen(
      pendingAccountSetupProvider,
      [this](const auto*, const std::optional<AccountSetupStage>& next) { stagesSeen.push_back(next); });
  state::ProviderSubscription<state::AsyncValue<state::Empty>> stateListener = harness.container().listen(
      registerProvider, [this](const auto*, const auto& next) { loadingSeen += next.isLoading() ? 1 : 0; });
};

TEST_F(RegisterControllerTest, TooYoungEndsAtTheRefusalWithoutLoadingStageOrAccount) {
  // Thirteen tomorrow: still twelve today.
  const QDate birth = today().addYears(-13).addDays(1);
  // With 14 June 2026 as today, the birth date would be 15 June 2013, an age of twelve.
  harness.await(registration()->registerWithEmail(birth, "Kit", "kit@example.com", "longenough"));
  ASSERT_TRUE(registerState().hasError());
  EXPECT_THROW(std::rethrow_exception(registerState().error()->exception), core::AgeGateRefusal);
  EXPECT_EQ(loadingSeen, 0);
  EXPECT_TRUE(stagesSeen.empty());
  EXPECT_FALSE(harness.auth().currentUser());

  // Thirteen today: the account comes about, through the signing-in stage.
  harness.await(registration()->registerWithEmail(today().addYears(-13), "Kit", "kit@example.com", "longenough"));
  EXPECT_FALSE(registerState().hasError());
  // The refused attempt left nothing in the list, so these two stages come from the second attempt
  // alone.
  EXPECT_EQ(stagesSeen, (std::vector<std::optional<AccountSetupStage>>{AccountSetupStage::signingIn, std::nullopt}));
  EXPECT_TRUE(storedUser(currentUser().uid).data().contains("termsAcceptedAt"));
}

TEST_F(RegisterControllerTest, AFailedCreationClearsTheStageAndLogsNoSignUp) {
  // Takes the address first, so that the registration below collides with an existing account.
  signInWithPassword("ada");
  harness.signOut();
  harness.await(registration()->registerWithEmail(QDate(1990, 6, 15), "Ada", "ada@example.com", "longenough"));
  ASSERT_TRUE(registerState().hasError());
  EXPECT_EQ(platform::testing::errorCode(registerState().error()->exception), "email-already-in-use");
  // The signing-in stage was set before the creation failed, so the last entry has to be the
  // clearing.
  EXPECT_EQ(stagesSeen.back(), std::nullopt);
  EXPECT_FALSE(analyticsEvents().contains("sign_up"));
}

// The account exists before the refused attempts, so they fail because of the environment and not
// for want of an account.
TEST_F(RegisterControllerTest, TheSeededAccountSignInRefusesOutsideLocal) {
  const QString email = seedAccountEmail("coach", shortcutMailDomain());
  harness.await(harness.auth().createUserWithEmailAndPassword(email, shortcutPassword()));
  harness.signOut();
  for (auto environment : {core::AppEnvironment::dev, core::AppEnvironment::prod}) {
    // A separate container for each environment, since the harness's own one is needed unchanged
    // for the sign-in that succeeds.
    state::Container elsewhere{{core::environmentProvider.overrideWithValue(environment)}};
    // The empty listener only keeps the provider alive, so that its outcome can be read after the
    // call.
    const auto keepAlive = elsewhere.listen(debugSignInProvider, [](const auto*, const auto&) {});
    harness.await(elsewhere.read(debugSignInProvider.notifier())->signInAsSeedAccount(email));
    const auto outcome = elsewhere.read(debugSignInProvider);
    ASSERT_TRUE(outcome.hasError());
    EXPECT_EQ(platform::testing::errorCode(outcome.error()->exception), "operation-not-allowed");
    // The refusal has to come without any sign-in, which is why the harness was signed out
    // beforehand.
    EXPECT_FALSE(harness.auth().currentUser());
  }
  const auto keepAlive = keep(debugSignInProvider);
  // The same call with the same address now succeeds in the harness's own container.
  harness.await(controller(debugSignInProvider)->signInAsSeedAccount(email));
  EXPECT_FALSE(harness.container().read(debugSignInProvider).hasError());
  EXPECT_EQ(harness.auth().currentUser()->email, email);
  EXPECT_TRUE(storedUser(currentUser().uid).exists());
}

}  // namespace
}  // namespace qv::accounts
