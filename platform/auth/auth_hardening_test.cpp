// Attacks on the accounts that must fail: ID tokens that outlive a sign-out,
// a password change or a reset; an old reset link used after a newer one;
// probing which addresses have accounts.
#include <gmock/gmock.h>

#include <QTemporaryDir>
#include <algorithm>

#include "platform/async/testing/fake_clock.h"
#include "platform/auth/auth.h"
#include "platform/auth/auth_action_mailer.h"
#include "platform/auth/auth_exception.h"
#include "platform/auth/testing/failure_code.h"
#include "platform/auth/testing/test_password.h"

namespace qv::platform::auth {
namespace {

using async::waitFor;
using namespace std::chrono_literals;

// Keeps the codes in the order they were mailed, so a test can act as the reader of an older or
// newer mail.
struct Mailer : AuthActionMailer {
  QStringList resetCodes;
  QStringList changeCodes;
  void sendPasswordReset(const QString&, const QString& code, const std::optional<QString>&) override {
    resetCodes.append(code);
  }
  void sendEmailChangeConfirmation(const QString&, const QString& code) override { changeCodes.append(code); }
};

class AuthHardeningTest : public ::testing::Test {
 protected:
  // The mailer is declared after auth, but a constructor body runs once all members exist, so the
  // pointer is good here.
  AuthHardeningTest() { auth.setActionMailer(&mailer); }

  // Keeps the clock's address, so the clock must outlive the service. Being static, it can be
  // called while auth itself is still being initialized.
  static AuthOptions options(async::FakeClock& clock) {
    AuthOptions result;
    result.hashStrength = PasswordHasher::Strength::minimal;
    result.clock = &clock;
    return result;
  }

  // The code verifying the token fails with, or "" when it is accepted.
  QString verdict(const QString& token) {
    try {
      // The claims are of no interest here, just whether the call throws. An exception of another
      // type passes through and fails the test.
      auth.verifyIdToken(token);
      return {};
    } catch (const AuthException& error) {
      return error.code();
    }
  }

  // Leaves the account signed in and returns its first ID token, which the tests then try to
  // outlive.
  QString signUp() {
    waitFor(auth.createUserWithEmailAndPassword("ada@example.com", kTestPassword));
    return waitFor(auth.getIdToken());
  }

  // Starts at 1,800,000,000 seconds after the epoch, in January 2027, whatever the real date.
  // Declared before auth, which is built with its address.
  async::FakeClock clock{std::chrono::system_clock::time_point(std::chrono::hours(500000))};
  Auth auth{options(clock)};
  Mailer mailer;
};

// The clock never moves in these tests: revocation must not depend on it.
TEST_F(AuthHardeningTest, SignOutEndsTheIdTokens) {
  const QString token = signUp();
  EXPECT_EQ(verdict(token), "");
  waitFor(auth.signOut());
  // The code tells revocation from expiry: with the clock standing still, the token has not aged.
  EXPECT_EQ(verdict(token), "id-token-revoked");
  waitFor(auth.signInWithEmailAndPassword("ada@example.com", kTestPassword));
  const QString fresh = waitFor(auth.getIdToken());
  EXPECT_EQ(verdict(fresh), "");
  EXPECT_EQ(verdict(token), "id-token-revoked") << "signing in again does not revive the old token";
}

TEST_F(AuthHardeningTest, APasswordChangeEndsTheIdTokensAndHandsOutANewOne) {
  const QString token = signUp();
  waitFor(auth.updatePassword("Another-Pass-9"));
  EXPECT_EQ(verdict(token), "id-token-revoked");
  // The password change leaves the user signed in, so a token can be fetched without another
  // sign-in.
  const QString next = waitFor(auth.getIdToken());
  EXPECT_NE(next, token) << "the cached token is not handed out again";
  EXPECT_EQ(verdict(next), "");
}

TEST_F(AuthHardeningTest, APasswordResetEndsTheIdTokens) {
  const QString token = signUp();
  waitFor(auth.sendPasswordResetEmail("ada@example.com"));
  // value(0) gives an empty code if no mail was sent, so the reset then fails instead of reading
  // past the end of the list.
  waitFor(auth.confirmPasswordReset(mailer.resetCodes.value(0), "Brand-New-Pass-1"));
  EXPECT_EQ(verdict(token), "id-token-revoked");
  EXPECT_EQ(verdict(waitFor(auth.getIdToken())), "");

  // A reset through another session on the same accounts reaches this one's cache too.
  const QString before = waitFor(auth.getIdToken());
  waitFor(auth.sendPasswordResetEmail("ada@example.com"));
  // The second mail's code has to be used: the first was spent by the reset above.
  waitFor(auth.confirmPasswordReset(mailer.resetCodes.last(), "Brand-New-Pass-2"));
  EXPECT_EQ(verdict(before), "id-token-revoked");
  EXPECT_EQ(verdict(waitFor(auth.getIdToken())), "");
}

TEST_F(AuthHardeningTest, AnEmailChangeRefreshesTheCachedToken) {
  const QString token = signUp();
  waitFor(auth.verifyBeforeUpdateEmail("ada.new@example.com"));
  waitFor(auth.applyActionCode(mailer.changeCodes.value(0)));
  // The cached token still names the old address, so handing it out again would tell the backend
  // the wrong e-mail.
  const QString next = waitFor(auth.getIdToken());
  EXPECT_NE(next, token);
  EXPECT_EQ(auth.verifyIdToken(next).email, QString("ada.new@example.com"));
}

TEST_F(AuthHardeningTest, AResetCancelsEveryOtherResetCodeOfTheAccount) {
  signUp();
  waitFor(auth.signOut());
  for (int i = 0; i < 3; ++i) waitFor(auth.sendPasswordResetEmail("ada@example.com"));
  ASSERT_EQ(mailer.resetCodes.size(), 3);
  // The middle code is used, so the two checks below cover one code issued before it and one
  // issued after it.
  waitFor(auth.confirmPasswordReset(mailer.resetCodes[1], "Brand-New-Pass-1"));
  // The attacker's copy of an older (or newer) mail no longer sets a password.
  EXPECT_EQ(failureCode(auth.confirmPasswordReset(mailer.resetCodes[0], "Attacker-Pass-1")), "invalid-action-code");
  EXPECT_EQ(failureCode(auth.confirmPasswordReset(mailer.resetCodes[2], "Attacker-Pass-2")), "invalid-action-code");
  EXPECT_EQ(failureCode(auth.signInWithEmailAndPassword("ada@example.com", "Brand-New-Pass-1")), "");
}

TEST_F(AuthHardeningTest, SignInDoesNotRevealWhichAddressesHaveAccounts) {
  signUp();
  waitFor(auth.signOut());
  // Compares the two failures with each other, so the test also notices when just one of them
  // changes its code.
  EXPECT_EQ(failureCode(auth.signInWithEmailAndPassword("ada@example.com", "not-the-password")),
            failureCode(auth.signInWithEmailAndPassword("nobody@example.com", "not-the-password")));
  EXPECT_EQ(failureCode(auth.signInWithEmailAndPassword("nobody@example.com", "not-the-password")),
            "invalid-credential");

  // The throttle answers an unknown address as it answers an account
  // (RepeatedWrongPasswordsThrottleTheAccountForAWhile).
  clock.advance(Auth::kFailedSignInWindow + 1s);
  // The advance drops the two earlier failures of this address from the window, so these five
  // alone fill it and the next attempt is the first to be refused.
  for (int i = 0; i < Auth::kMaxFailedSignIns; ++i)
    failureCode(auth.signInWithEmailAndPassword("nobody@example.com", "x"));
  EXPECT_EQ(failureCode(auth.signInWithEmailAndPassword("nobody@example.com", "x")), "too-many-requests");
}

TEST_F(AuthHardeningTest, AccountFilesAreOwnerOnly) {
  QTemporaryDir dir;
  AuthOptions inFolder = AuthOptions::inFolder(dir.path());
  inFolder.hashStrength = PasswordHasher::Strength::minimal;
  inFolder.clock = &clock;
  Auth local(inFolder);
  waitFor(local.createUserWithEmailAndPassword("ada@example.com", kTestPassword));
  // The -wal and -shm files are SQLite's companions in write-ahead mode. They are looked for while
  // `local` is still open, because SQLite normally removes them when the last connection closes.
  for (const char* suffix : {"", "-wal", "-shm"}) {
    const QString path = dir.filePath(QStringLiteral("accounts.sqlite") + suffix);
    ASSERT_TRUE(QFile::exists(path)) << suffix;
    // In Qt's permission bits 0x0070 is the group and 0x0007 everyone else, so the mask catches
    // read, write and execute rights of both.
    EXPECT_EQ(QFile::permissions(path) & 0x0077, 0) << suffix;
  }
}

}  // namespace
}  // namespace qv::platform::auth
