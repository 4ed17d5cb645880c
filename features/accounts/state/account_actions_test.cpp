// Deleting the account, signing out, changing the e-mail and password, and
// asking for a reset link, each through its controller against the
// in-memory backend.
#include <gtest/gtest.h>

#include "core/errors/error_messages.h"
#include "core/services/push_permission.h"
#include "features/accounts/state/account_deletion_controller.h"
#include "features/accounts/state/auth_state_providers.h"
#include "features/accounts/state/credential_change_controllers.h"
#include "features/accounts/state/forgot_password_controller.h"
#include "features/accounts/state/login_controller.h"
#include "features/accounts/state/login_fixture.h"
#include "features/accounts/state/sign_out_controller.h"
#include "platform/docdb/database.h"
#include "platform/functions/functions_exception.h"

namespace qv::accounts {
namespace {

namespace async = platform::async;
namespace state = platform::state;
using platform::testing::errorCode;

// Gives "none" when there is no error, so a failed comparison prints a readable word instead of
// reading an error that is not there.
template <class T>
QString errorOf(const state::AsyncValue<T>& value) {
  return value.hasError() ? errorCode(value.error()->exception) : QStringLiteral("none");
}

// The answer is a by-value parameter and so lives in the coroutine's own frame. If the prompt
// lambda were itself the coroutine, its captures would belong to the lambda object and could be
// gone when the task resumes.
async::Task<std::optional<ReauthResult>> answerWith(std::optional<ReauthResult> answer) { co_return answer; }

// Adds to the login fixture what a deletion needs: a scripted confirmation prompt, a record of the
// methods it was asked for, and a subscription to the deletion state held for the whole test. The
// answer has three forms: none for a cancelled prompt, an empty result for a confirmation without
// a password, and a result with the password to try.
class AccountActionsTest : public testing::LoginTest {
 protected:
  // A prompt that records which method it was asked for and answers `answer`.
  ReauthPrompt prompt(std::optional<ReauthResult> answer) {
    // Captures the fixture by pointer to fill its list, so the prompt must not outlive the test.
    return [this, answer](SignInMethod method) {
      asked.push_back(method);
      return answerWith(answer);
    };
  }
  state::AsyncValue<bool> deletion() { return harness.container().read(deleteAccountProvider); }
  void requestDeletion(std::optional<ReauthResult> answer) {
    harness.await(controller(deleteAccountProvider)->requestAccountDeletion(prompt(answer)));
  }

  std::vector<SignInMethod> asked;
  const state::ProviderSubscription<state::AsyncValue<bool>> keepDeletion = keep(deleteAccountProvider);
};

TEST_F(AccountActionsTest, AFreshSignInDeletesAtOnceAndSignsOut) {
  // The prompt would answer as cancelled, so a deletion that succeeds with nothing recorded shows
  // it was never asked.
  const QString uid = signInWithPassword(QStringLiteral("ada"));
  seedUser(uid, {{"displayName", "Ada"}});
  requestDeletion(std::nullopt);
  // Checks only that a value is there, whatever it is, and guards the dereference on the next
  // line, which checks the outcome itself.
  ASSERT_TRUE(deletion().value());
  EXPECT_TRUE(*deletion().value());
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(harness.auth().currentUser(), std::nullopt);
  EXPECT_FALSE(storedUser(uid).exists());
}

TEST_F(AccountActionsTest, AnOldPasswordSignInIsConfirmedWithThePasswordAndTriedOnceMore) {
  const QString uid = signInWithPassword(QStringLiteral("ada"));
  seedUser(uid, {{"displayName", "Ada"}});
  // Six minutes are enough for the sign-in to count as old, which the deletion without this step
  // does not meet.
  harness.advance(std::chrono::minutes(6));
  requestDeletion(ReauthResult{QString::fromLatin1(testing::kPassword)});
  // Compares the whole list, so a second prompt would fail as well as the wrong method.
  EXPECT_EQ(asked, std::vector<SignInMethod>{SignInMethod::password});
  ASSERT_TRUE(deletion().value());
  EXPECT_TRUE(*deletion().value());
  EXPECT_FALSE(storedUser(uid).exists());
  EXPECT_EQ(harness.auth().currentUser(), std::nullopt);
}

TEST_F(AccountActionsTest, AnOldGoogleSignInIsConfirmedWithGoogle) {
  chooseGoogleAccount(QStringLiteral("gia@example.com"));
  harness.await(controller(loginProvider)->signInWithGoogle());
  // A new provider account waits for the age confirmation, so this must come before the user is
  // read and the clock moved.
  harness.await(controller(loginProvider)->confirmAge(QDate(1990, 1, 1)));
  const QString uid = currentUser().uid;
  harness.advance(std::chrono::minutes(6));
  // The confirmation opens the account chooser again and needs a choice of its own; the two
  // recorded requests below are the sign-in and the confirmation.
  chooseGoogleAccount(QStringLiteral("gia@example.com"));
  requestDeletion(ReauthResult{});
  EXPECT_EQ(asked, std::vector<SignInMethod>{SignInMethod::google});
  EXPECT_EQ(chooser.askedProviders(), (QStringList{"google.com", "google.com"}));
  ASSERT_TRUE(deletion().value());
  EXPECT_TRUE(*deletion().value());
  EXPECT_FALSE(storedUser(uid).exists());
}

TEST_F(AccountActionsTest, AnOldGuestSignInCannotBeConfirmedAndTheServersAnswerStands) {
  harness.await(controller(loginProvider)->signInAsGuest());
  harness.advance(std::chrono::minutes(6));
  // The prompt would confirm if called. The empty list shows that a guest is not asked, and the
  // refusal stays as the state's error.
  requestDeletion(ReauthResult{});
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(errorOf(deletion()), "failed-precondition");
  EXPECT_EQ(core::authErrorMessage(deletion().error()->exception),
            QStringLiteral("For your security, log in again and retry."));
  EXPECT_TRUE(harness.auth().currentUser().has_value());
}

TEST_F(AccountActionsTest, ACancelledConfirmationKeepsTheAccountAndShowsNothing) {
  const QString uid = signInWithPassword(QStringLiteral("ada"));
  seedUser(uid, {{"displayName", "Ada"}});
  harness.advance(std::chrono::minutes(6));
  requestDeletion(std::nullopt);
  EXPECT_EQ(asked, std::vector<SignInMethod>{SignInMethod::password});
  // Cancelling ends in the value false, not in an error, which is what keeps a message from
  // showing.
  ASSERT_TRUE(deletion().value());
  EXPECT_FALSE(*deletion().value());
  EXPECT_TRUE(harness.auth().currentUser().has_value());
  EXPECT_TRUE(storedUser(uid).exists());
}

TEST_F(AccountActionsTest, AnotherRefusalIsShownWithoutAskingAndAWrongPasswordEndsTheSecondTry) {
  const QString uid = signInWithPassword(QStringLiteral("ada"));
  // Makes the user the only admin of a team, a reason for refusal that signing in again does not
  // remove.
  seedUser(uid, {{"teamIds", platform::docdb::Array{"t1"}}});
  harness.await(harness.trusted().doc("teams/t1").set({{"name", "Hawks"}}));
  harness.await(harness.trusted().doc("teams/t1/members/" + uid).set({{"role", "admin"}}));
  requestDeletion(ReauthResult{});
  EXPECT_TRUE(asked.empty());
  // The old guest sign-in is refused with this same code, so the message has to be checked to tell
  // the two reasons apart.
  EXPECT_EQ(errorOf(deletion()), "failed-precondition");
  EXPECT_TRUE(core::authErrorMessage(deletion().error()->exception).contains(QStringLiteral("only admin of Hawks")));

  // With the sign-in now old, the prompt's password comes into play. The error comes from that
  // confirmation, and the user document must still be there.
  harness.advance(std::chrono::minutes(6));
  requestDeletion(ReauthResult{QStringLiteral("not-my-password")});
  EXPECT_EQ(errorOf(deletion()), "wrong-current-password");
  EXPECT_TRUE(storedUser(uid).exists());
}

TEST_F(AccountActionsTest, SigningOutEndsTheSessionAndTheUserStreamAndRereadsThePushPermission) {
  // The three subscriptions are held from before the sign-in until the end, so the later reads
  // follow one continuous state.
  const auto user = keep(currentUserStreamProvider);
  const auto signOutState = keep(signOutProvider);
  const auto permission = keep(core::pushPermissionProvider);
  harness.settle();
  ASSERT_TRUE(permission.read().value());
  ASSERT_EQ(*permission.read().value(), core::PushPermission::notDetermined);
  const QString uid = signInWithPassword(QStringLiteral("ada"));
  seedUser(uid, {{"displayName", "Ada"}});
  harness.settle();
  // There are two layers here: the outer value says the stream has delivered, the inner one that
  // it delivered a user. After signing out the outer one remains and the inner is none.
  ASSERT_TRUE(user.read().value() && *user.read().value());

  // Changed after the permission was first read, so "denied" can appear below only if signing out
  // leads to a new read.
  push.fake.status = platform::messaging::AuthorizationStatus::denied;
  harness.await(controller(signOutProvider)->signOut());
  EXPECT_TRUE(signOutState.read().hasValue());
  EXPECT_EQ(harness.auth().currentUser(), std::nullopt);
  ASSERT_TRUE(user.read().value());
  EXPECT_EQ(*user.read().value(), std::nullopt);
  EXPECT_EQ(push.fake.tokenDeletes, 1);
  // Whoever signs in next gets the permission as it is now, not as it was.
  harness.settle();
  ASSERT_TRUE(permission.read().value());
  EXPECT_EQ(*permission.read().value(), core::PushPermission::denied);
}

TEST_F(AccountActionsTest, CredentialChangesReportTheirOutcome) {
  const auto email = keep(changeEmailProvider);
  const auto password = keep(changePasswordProvider);
  signInWithPassword(QStringLiteral("ada"));
  // Before any change the e-mail state already holds a value, an empty one, and the password state
  // holds false; neither starts as an error.
  EXPECT_EQ(*email.read().value(), std::nullopt);
  EXPECT_FALSE(*password.read().value());

  // No current password at all is an error of its own, distinct from a wrong one.
  harness.await(controller(changeEmailProvider)->changeEmail(std::nullopt, QStringLiteral("ada2@example.com")));
  EXPECT_EQ(errorOf(email.read()), "missing-password");
  harness.await(controller(changeEmailProvider)
                    ->changeEmail(QString::fromLatin1(testing::kPassword), QStringLiteral("ada2@example.com")));
  EXPECT_EQ(*email.read().value(), QStringLiteral("ada2@example.com"));

  // A wrong current password is named as such, not as a failed sign-in.
  harness.await(controller(changePasswordProvider)->changePassword(QStringLiteral("wrong-one"), "new-pass-123"));
  EXPECT_EQ(core::authErrorMessage(password.read().error()->exception),
            QStringLiteral("That isn't your current password."));
  // This follows a successful change, so the error must replace the earlier outcome.
  harness.await(controller(changeEmailProvider)->changeEmail(QStringLiteral("wrong-one"), "ada3@example.com"));
  EXPECT_EQ(core::authErrorMessage(email.read().error()->exception),
            QStringLiteral("That isn't your current password."));
  // The original password still works here, which shows that the refused attempt and the e-mail
  // change left it as it was.
  harness.await(
      controller(changePasswordProvider)->changePassword(QString::fromLatin1(testing::kPassword), "new-pass-123"));
  EXPECT_TRUE(*password.read().value());
}

TEST_F(AccountActionsTest, AResetLinkRequestReachesTheServerAndABadAddressIsItsError) {
  const auto reset = keep(forgotPasswordProvider);
  harness.await(controller(forgotPasswordProvider)->sendResetLink(QStringLiteral("ada@example.com"), std::nullopt));
  EXPECT_TRUE(reset.read().hasValue());
  // The return target "/teams" is one that sanitizeResetRedirect accepts, so the address is what
  // causes the error.
  harness.await(controller(forgotPasswordProvider)->sendResetLink(QStringLiteral("not an address"), "/teams"));
  EXPECT_EQ(errorOf(reset.read()), "invalid-argument");
  EXPECT_EQ(core::authErrorMessage(reset.read().error()->exception),
            QStringLiteral("That doesn't look like an email address."));
}

}  // namespace
}  // namespace qv::accounts
