// The auth repository against the in-memory auth service and database:
// re-authentication, the Apple nonce, e-mail and password changes, and the
// sign-out clean-up that never fails on its side steps.
#include "features/accounts/data/auth_repository.h"

#include <gtest/gtest.h>

#include "features/accounts/data/accounts_fixture.h"
#include "platform/auth/auth_exception.h"
#include "platform/auth/identity_stand_in.h"
#include "platform/docdb/database.h"

namespace qv::accounts {
namespace {

namespace docdb = platform::docdb;
using platform::auth::ChosenAccount;
using platform::testing::codeOf;
using testing::Started;

class AuthRepositoryTest : public testing::AccountsTest {
 protected:
  AuthRepository repository() {
    return AuthRepository(harness.auth(), std::make_shared<platform::auth::IdentityStandIn>(harness.auth(), chooser),
                          push, users(), core::AppLogger::instance(), harness.clock());
  }
  QString signInWithGoogle(const QString& email) {
    chooser.queue(ChosenAccount{email, QStringLiteral("Gia"), std::nullopt});
    const auto credential = harness.await(repository().googleStep());
    return harness.await(repository().signInWithCredential(credential)).user.uid;
  }
  QStringList tokensOf(const QString& uid) { return core::fromData<FirestoreUser>(storedUser(uid).data()).fcmTokens; }
};

TEST_F(AuthRepositoryTest, ReauthenticationUsesThePrimaryMethodOrSaysWhyItCannot) {
  EXPECT_EQ(codeOf([&] { harness.await(repository().reauthenticate(QStringLiteral("x"))); }), "user-not-found");

  signInWithPassword(QStringLiteral("ada"));
  EXPECT_EQ(codeOf([&] { harness.await(repository().reauthenticate(std::nullopt)); }), "missing-password");
  EXPECT_EQ(codeOf([&] { harness.await(repository().reauthenticate(QStringLiteral("wrong-one"))); }),
            "wrong-current-password");
  harness.advance(std::chrono::minutes(10));
  EXPECT_EQ(codeOf([&] { harness.await(repository().reauthenticate(QString::fromLatin1(testing::kPassword))); }), "ok");
  EXPECT_EQ(currentUser().metadata.lastSignInTime, harness.clock().now());

  harness.signOut();
  harness.await(harness.auth().signInAnonymously());
  EXPECT_EQ(codeOf([&] { harness.await(repository().reauthenticate(QStringLiteral("x"))); }), "requires-recent-login");
}

TEST_F(AuthRepositoryTest, AGoogleAccountConfirmsWithGoogleAndACancelledSheetIsACancellation) {
  signInWithGoogle(QStringLiteral("gia@example.com"));
  chooser.queue(ChosenAccount{QStringLiteral("gia@example.com")});
  EXPECT_EQ(codeOf([&] { harness.await(repository().reauthenticate(std::nullopt)); }), "ok");
  chooser.queue(std::nullopt);
  EXPECT_EQ(codeOf([&] { harness.await(repository().reauthenticate(std::nullopt)); }), "popup-closed-by-user");
  chooser.queue(ChosenAccount{QStringLiteral("someone-else@example.com")});
  EXPECT_EQ(codeOf([&] { harness.await(repository().reauthenticate(std::nullopt)); }), "user-mismatch");
  EXPECT_EQ(chooser.askedProviders(), (QStringList{"google.com", "google.com", "google.com", "google.com"}));
}

TEST_F(AuthRepositoryTest, TheAppleCredentialCarriesTheRawNonceWhoseHashTheTokenHolds) {
  chooser.queue(ChosenAccount{QStringLiteral("apl@example.com"), std::nullopt, QStringLiteral("Appleseed")});
  const AppleCredentialResult apple = harness.await(repository().appleCredential());
  EXPECT_EQ(apple.fullName, QStringLiteral("Appleseed"));
  EXPECT_EQ(apple.credential.rawNonce.size(), 32);
  EXPECT_EQ(codeOf([&] { harness.await(repository().signInWithCredential(apple.credential)); }), "ok");

  chooser.queue(ChosenAccount{QStringLiteral("apl@example.com")});
  AppleCredentialResult swapped = harness.await(repository().appleCredential());
  EXPECT_EQ(swapped.fullName, std::nullopt);
  swapped.credential.rawNonce = apple.credential.rawNonce;
  EXPECT_EQ(codeOf([&] { harness.await(repository().signInWithCredential(swapped.credential)); }),
            "missing-or-invalid-nonce");
}

TEST_F(AuthRepositoryTest, ChangingTheEmailAndThePasswordConfirmsTheUserFirst) {
  signInWithPassword(QStringLiteral("ada"));
  EXPECT_EQ(codeOf([&] { harness.await(repository().changePassword(QStringLiteral("nope-nope"), "new-pass-123")); }),
            "wrong-current-password");
  harness.await(repository().changePassword(QString::fromLatin1(testing::kPassword), QStringLiteral("new-pass-123")));
  harness.signOut();
  EXPECT_EQ(
      codeOf([&] { harness.await(harness.auth().signInWithEmailAndPassword("ada@example.com", "new-pass-123")); }),
      "ok");

  EXPECT_EQ(codeOf([&] { harness.await(repository().changeEmail(std::nullopt, "ada2@example.com")); }),
            "missing-password");
  harness.await(repository().changeEmail(QStringLiteral("new-pass-123"), QStringLiteral("ada2@example.com")));
  // The address changes only once the link is opened.
  EXPECT_EQ(currentUser().email, QStringLiteral("ada@example.com"));
}

TEST_F(AuthRepositoryTest, SignOutRemovesThisDevicesTokenOnlyWhenPushesAreAllowed) {
  const QString uid = signInWithPassword(QStringLiteral("ada"));
  seedUser(uid, {{"fcmTokens", docdb::Array{"fake-token", "other-device"}}});
  harness.await(repository().signOut());
  EXPECT_EQ(harness.auth().currentUser(), std::nullopt);
  EXPECT_EQ(tokensOf(uid), (QStringList{"fake-token", "other-device"}));
  EXPECT_EQ(push.fake.tokenDeletes, 1);

  push.fake.status = platform::messaging::AuthorizationStatus::authorized;
  signInWithPassword(QStringLiteral("ada"));
  harness.await(repository().signOut());
  EXPECT_EQ(tokensOf(uid), QStringList{"other-device"});
  EXPECT_EQ(push.fake.tokenDeletes, 2);
  EXPECT_TRUE(warnings().isEmpty());
}

TEST_F(AuthRepositoryTest, SignOutAlsoSignsOutOfGoogle) {
  const auto identity = std::make_shared<platform::auth::IdentityStandIn>(harness.auth(), chooser);
  const AuthRepository google(harness.auth(), identity, push, users(), core::AppLogger::instance(), harness.clock());
  chooser.queue(ChosenAccount{QStringLiteral("gia@example.com")});
  harness.await(google.signInWithCredential(harness.await(google.googleStep())));
  EXPECT_EQ(identity->googleAccount(), "gia@example.com");
  harness.await(google.signOut());
  EXPECT_EQ(identity->googleAccount(), std::nullopt);
  EXPECT_TRUE(warnings().isEmpty());
}

TEST_F(AuthRepositoryTest, FailingAndHangingCleanUpStepsAreLoggedAndTheSignOutCompletes) {
  push.fake.status = platform::messaging::AuthorizationStatus::authorized;
  signInWithPassword(QStringLiteral("ada"));
  harness.await(repository().signOut());  // there is no user document to remove the token from
  EXPECT_EQ(harness.auth().currentUser(), std::nullopt);
  ASSERT_EQ(warnings().size(), 1);
  EXPECT_TRUE(warnings()[0].startsWith(QStringLiteral("Sign-out cleanup failed: remove push token")))
      << warnings()[0].toStdString();

  signInWithPassword(QStringLiteral("ada"));
  push.stallFor = std::chrono::seconds(10);
  Started<> signingOut(repository().signOut());
  harness.advance(std::chrono::milliseconds(4999));
  EXPECT_FALSE(signingOut.done());
  EXPECT_TRUE(harness.auth().currentUser().has_value());
  harness.advance(std::chrono::milliseconds(1));
  ASSERT_TRUE(signingOut.done());
  EXPECT_EQ(signingOut.code(), "ok");
  EXPECT_EQ(harness.auth().currentUser(), std::nullopt);
  EXPECT_EQ(warnings().size(), 2);
  EXPECT_TRUE(warnings().last().startsWith(QStringLiteral("Sign-out cleanup failed: remove push token: timed out")))
      << warnings().last().toStdString();
  harness.advance(std::chrono::seconds(5));  // the stalled read finishes and is dropped
}

TEST_F(AuthRepositoryTest, ADeclinedNewAccountIsDeletedAndSignedOut) {
  const QString uid = signInWithGoogle(QStringLiteral("new@example.com"));
  harness.await(repository().deleteDeclinedAccountAndSignOut());
  EXPECT_EQ(harness.auth().currentUser(), std::nullopt);
  // Signing in again makes a new account: the declined one is gone.
  EXPECT_NE(signInWithGoogle(QStringLiteral("new@example.com")), uid);

  harness.advance(std::chrono::minutes(10));  // too long ago to delete without a fresh sign-in
  harness.await(repository().deleteDeclinedAccountAndSignOut());
  EXPECT_EQ(harness.auth().currentUser(), std::nullopt);
  EXPECT_EQ(warnings().size(), 1);
  EXPECT_TRUE(warnings()[0].startsWith(QStringLiteral("Could not delete a declined new account")))
      << warnings()[0].toStdString();
}

}  // namespace
}  // namespace qv::accounts
