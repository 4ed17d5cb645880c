#include <gtest/gtest.h>

#include "platform/auth/auth_exception.h"
#include "platform/remote/loopback_fixture.h"

namespace qv::platform::remote::testing {
namespace {

using async::waitFor;
using auth::AuthException;

// Runs the task to its end and turns an AuthException into its code, "none" meaning success. Other
// exceptions pass through and fail the test.
QString failureOf(async::Task<> task) {
  try {
    waitFor(std::move(task));
  } catch (const AuthException& error) {
    return error.code();
  }
  return QStringLiteral("none");
}

// Email and password are taken by value, so the coroutine owns them after the caller's temporaries
// are gone; `accounts` must outlive the task. The sign-in's result is dropped to fit failureOf().
async::Task<> signIn(auth::Auth* accounts, QString email, QString password) {
  co_await accounts->signInWithEmailAndPassword(email, password);
}

class RemoteAccountsTest : public ::testing::Test {
 protected:
  RemoteAccountsTest() { waitFor(app.accounts->createUserWithEmailAndPassword("keeper@example.com", "password123")); }

  // Declared before `app`, which needs the endpoint's address to start and is destroyed first.
  LoopbackServer server;
  LoopbackApp app{server.endpoint->url(), server.clock};
};

TEST_F(RemoteAccountsTest, PasswordChangeNeedsARecentSignInAndRevokesTheOldPassword) {
  auth::Auth& accounts = *app.accounts;
  // Six minutes make the sign-in of the fixture too old for a sensitive change.
  server.clock.advance(std::chrono::minutes(6));
  EXPECT_EQ(failureOf(accounts.updatePassword("new-password-1")), "requires-recent-login");

  const auth::AuthCredential wrong = auth::AuthCredential::emailAndPassword("keeper@example.com", "not-it-at-all");
  // A failed attempt must not count as a recent sign-in, and must not stop the right password
  // below from working.
  EXPECT_THROW(waitFor(accounts.reauthenticateWithCredential(wrong)), AuthException);
  const auth::AuthCredential right = auth::AuthCredential::emailAndPassword("keeper@example.com", "password123");
  waitFor(accounts.reauthenticateWithCredential(right));
  waitFor(accounts.updatePassword("new-password-1"));
  // The app's ID token of the old password is revoked; the next one is fresh.
  const QString token = waitFor(accounts.getIdToken());
  // Asks the server itself, since the app could hold a revoked token without noticing.
  EXPECT_NO_THROW(server.accounts->verifyIdToken(token));

  waitFor(accounts.signOut());
  EXPECT_EQ(failureOf(signIn(&accounts, "keeper@example.com", "password123")), "invalid-credential");
  EXPECT_EQ(failureOf(signIn(&accounts, "keeper@example.com", "new-password-1")), "none");
}

TEST_F(RemoteAccountsTest, ResetAndEmailChangeCodesWorkOverTheConnection) {
  auth::Auth& accounts = *app.accounts;
  waitFor(accounts.verifyBeforeUpdateEmail("Keeper.New@example.com"));
  ASSERT_EQ(server.mailer.changeCodes.size(), 1);
  waitFor(accounts.applyActionCode(server.mailer.changeCodes[0]));
  // The address was given as Keeper.New and comes back in lower case.
  EXPECT_EQ(accounts.currentUser()->email, std::optional<QString>("keeper.new@example.com"));
  // A code works once; the second use of the same one is refused.
  EXPECT_EQ(failureOf(accounts.applyActionCode(server.mailer.changeCodes[0])), "invalid-action-code");

  waitFor(accounts.sendPasswordResetEmail("keeper.new@example.com"));
  ASSERT_EQ(server.mailer.resetCodes.size(), 1);
  // A refused password does not use up the code: the next call succeeds with the same one.
  EXPECT_EQ(failureOf(accounts.confirmPasswordReset(server.mailer.resetCodes[0], "short")), "weak-password");
  waitFor(accounts.confirmPasswordReset(server.mailer.resetCodes[0], "reset-password-1"));
  waitFor(accounts.signOut());
  EXPECT_EQ(failureOf(signIn(&accounts, "keeper.new@example.com", "reset-password-1")), "none");
}

TEST_F(RemoteAccountsTest, DisplayNameReloadAndDeletion) {
  auth::Auth& accounts = *app.accounts;
  waitFor(accounts.updateDisplayName(QStringLiteral("Keeper")));
  EXPECT_EQ(accounts.currentUser()->displayName, std::optional<QString>("Keeper"));
  waitFor(accounts.reload());
  // Checked again after the reload, so a name set only in the app's own copy would not pass.
  EXPECT_EQ(accounts.currentUser()->displayName, std::optional<QString>("Keeper"));

  server.clock.advance(std::chrono::minutes(6));
  EXPECT_EQ(failureOf(accounts.deleteUser()), "requires-recent-login");
  // The refused deletion leaves the user signed in, so the reauthentication below has someone to
  // work on.
  EXPECT_TRUE(accounts.currentUser().has_value());
  waitFor(accounts.reauthenticateWithCredential(
      auth::AuthCredential::emailAndPassword("keeper@example.com", "password123")));
  waitFor(accounts.deleteUser());
  EXPECT_FALSE(accounts.currentUser().has_value());
  // A deleted account gives the same code as a wrong password.
  EXPECT_EQ(failureOf(signIn(&accounts, "keeper@example.com", "password123")), "invalid-credential");
}

async::Task<> changePassword(auth::RemoteAccounts* remote) { co_await remote->updatePassword("hijacked-password"); }

async::Task<> deleteAccount(auth::RemoteAccounts* remote) { co_await remote->deleteUser(); }

async::Task<std::optional<QString>> forgedToken() { co_return QStringLiteral("forged.token"); }

TEST_F(RemoteAccountsTest, AnOperationOfTheSignedInUserRefusesASignedOutOrForgedCaller) {
  waitFor(app.accounts->signOut());
  // Works on the app's channel without going through `app.accounts`, so the calls are made
  // although nobody is signed in there.
  auth::RemoteAccounts direct(app.channel);
  // Signed out, the connection sends no ID token; a forged one is refused too.
  EXPECT_EQ(failureOf(changePassword(&direct)), "user-token-expired");
  // Replaces the source of ID tokens, so the next call carries the forged one.
  app.channel.setTokenSource(&forgedToken);
  EXPECT_EQ(failureOf(deleteAccount(&direct)), "user-token-expired");
}

// Each sign-in counts as failed until its password checks out, so wrong
// passwords sent together cannot all pass the throttle while they hash.
TEST_F(RemoteAccountsTest, WrongPasswordsInFlightTogetherStillMeetTheThrottle) {
  waitFor(app.accounts->signOut());
  std::vector<async::Task<>> attempts;
  // Twice the limit, so half should be turned away: were the limit 5, 10 attempts would give 5
  // throttled and 5 failing on the password.
  for (int i = 0; i < 2 * auth::Auth::kMaxFailedSignIns; ++i)
    attempts.push_back(signIn(app.accounts.get(), "keeper@example.com", QStringLiteral("wrong-%1").arg(i)));
  int throttled = 0;
  for (async::Task<>& attempt : attempts) throttled += failureOf(std::move(attempt)) == "too-many-requests";
  EXPECT_EQ(throttled, auth::Auth::kMaxFailedSignIns);
  // Even the right password is refused while the throttle holds.
  EXPECT_EQ(failureOf(signIn(app.accounts.get(), "keeper@example.com", "password123")), "too-many-requests");
}

TEST_F(RemoteAccountsTest, AnonymousSignIn) {
  waitFor(app.accounts->signOut());
  const auth::UserCredential made = waitFor(app.accounts->signInAnonymously());
  EXPECT_TRUE(made.user.isAnonymous);
  EXPECT_TRUE(made.additionalUserInfo.isNewUser);
  const QString token = waitFor(app.accounts->getIdToken());
  // The server must read the same user from the token as the app was told.
  EXPECT_EQ(server.accounts->verifyIdToken(token).uid, made.user.uid);
}

}  // namespace
}  // namespace qv::platform::remote::testing
