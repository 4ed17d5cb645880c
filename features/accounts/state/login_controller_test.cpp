// Every sign-in of the login controller against the in-memory auth service,
// database and backend, with the provider sheet scripted.
#include "features/accounts/state/login_controller.h"

#include <gtest/gtest.h>

#include "core/errors/age_gate_refusal.h"
#include "core/errors/error_messages.h"
#include "features/accounts/state/age_check.h"
#include "features/accounts/state/auth_state_providers.h"
#include "features/accounts/state/login_fixture.h"
#include "platform/docdb/database.h"

namespace qv::accounts {
namespace {

namespace state = platform::state;

// Each login test starts with two subscriptions already open, one recording the set-up stages and
// one keeping the login provider listened to. A test queues a sheet answer, awaits a controller
// call, then checks the state, the stage and the stored document.
class LoginControllerTest : public testing::LoginTest {
 protected:
  std::shared_ptr<LoginController> login() { return controller(loginProvider); }
  state::AsyncValue<state::Empty> loginState() { return harness.container().read(loginProvider); }
  // "none" stands for a state without an error, so a comparison against a code fails plainly
  // instead of reading an error that isn't there.
  QString loginError() {
    const auto value = loginState();
    return value.hasError() ? platform::testing::errorCode(value.error()->exception) : QStringLiteral("none");
  }
  // Records each stage the set-up passes through.
  std::vector<std::optional<AccountSetupStage>> stagesSeen;
  // Records changes only: the empty stage a test starts with is not in the list, so an empty list
  // means the set-up was not touched. Declared after stagesSeen because the callback writes into
  // it; members are destroyed in reverse order, so the listening ends before the vector goes.
  state::ProviderSubscription<std::optional<AccountSetupStage>> stageListener = harness.container().listen(
      pendingAccountSetupProvider,
      [this](const auto*, const std::optional<AccountSetupStage>& next) { stagesSeen.push_back(next); });
  // Without a listener the provider could be dropped between the end of an action and the read of
  // its outcome.
  const state::ProviderSubscription<state::AsyncValue<state::Empty>> keepLogin = keep(loginProvider);

  // A new Google account through the age gate, then signed out: an
  // existing account from then on.
  QString existingGoogleAccount(const QString& email) {
    // The sheet's answer has to be queued before the sign-in that consumes it.
    chooseGoogleAccount(email, QStringLiteral("Gia"));
    harness.await(login()->signInWithGoogle());
    harness.await(login()->confirmAge(QDate(1990, 6, 15)));
    const QString uid = currentUser().uid;
    harness.signOut();
    // The gate itself went through signingIn, needsAge and none; clearing them leaves the calling
    // test with just the stages of its own sign-in.
    stagesSeen.clear();
    return uid;
  }
};

TEST_F(LoginControllerTest, AnEmailSignInMergesTheProfileAndLogsTheLogin) {
  const QString uid = signInWithPassword(QStringLiteral("ada"));
  harness.signOut();
  harness.await(login()->signInWithEmail(QStringLiteral("ada@example.com"), QString::fromLatin1(testing::kPassword)));
  EXPECT_TRUE(loginState().hasValue());
  EXPECT_EQ(currentUser().uid, uid);
  // Comparing the whole map also shows that the merge adds no other field, such as a name or an
  // age stamp.
  EXPECT_EQ(storedUser(uid).data(), (platform::docdb::Map{{"email", "ada@example.com"}}));
  EXPECT_EQ(analyticsEvents(), QStringList{"login"});
  EXPECT_EQ(std::get<QString>(analyticsSink->events.at(0).parameters.at(QStringLiteral("method"))),
            QStringLiteral("email"));
  // An e-mail sign-in does not go through the provider set-up, so no stage is set or cleared.
  EXPECT_TRUE(stagesSeen.empty());

  harness.signOut();
  harness.await(login()->signInWithEmail(QStringLiteral("ada@example.com"), QStringLiteral("wrong-password")));
  EXPECT_EQ(loginError(), "invalid-credential");
  // Still the single event of the first sign-in: the wrong password added none.
  EXPECT_EQ(analyticsEvents(), QStringList{"login"});
}

TEST_F(LoginControllerTest, ANewGoogleAccountWaitsForItsAgeWithNothingWritten) {
  // Listening from before the sign-in lets the test see the user stream held at loading during the
  // set-up and delivering the document after it.
  const auto user = keep(currentUserStreamProvider);
  chooseGoogleAccount(QStringLiteral("gia@example.com"), QStringLiteral("Gia"));
  harness.await(login()->signInWithGoogle());
  EXPECT_TRUE(loginState().hasValue());
  EXPECT_EQ(stage(), AccountSetupStage::needsAge);
  const QString uid = currentUser().uid;
  EXPECT_FALSE(storedUser(uid).exists());
  EXPECT_TRUE(user.read().isLoading());
  // Nothing seeds the document meanwhile, not even the redirect's safety net.
  const UserRepository users = harness.container().read(userRepositoryProvider);
  // The pending stage is passed along, and with needsAge the call writes nothing even though the
  // document is missing.
  harness.await(users.createUserDocIfMissing(currentUser(), stage()));
  EXPECT_FALSE(storedUser(uid).exists());

  harness.await(login()->confirmAge(QDate(2012, 6, 15)));
  EXPECT_TRUE(loginState().hasValue());
  EXPECT_EQ(stage(), std::nullopt);
  const FirestoreUser stored = core::fromData<FirestoreUser>(storedUser(uid).data(), uid);
  EXPECT_EQ(stored.displayName, QStringLiteral("Gia"));
  EXPECT_EQ(stored.email, QStringLiteral("gia@example.com"));
  EXPECT_EQ(stored.termsVersion, QStringLiteral("2026-09-10"));
  EXPECT_TRUE(stored.ageConfirmedAt && stored.termsAcceptedAt);
  // Two layers are checked before the dereference below: the stream has a value at all, and that
  // value holds a user rather than none.
  ASSERT_TRUE(user.read().value() && *user.read().value());
  EXPECT_EQ((*user.read().value())->uid, uid);
  // The full path of a new account. An existing one skips the middle stage.
  EXPECT_EQ(stagesSeen, (std::vector<std::optional<AccountSetupStage>>{AccountSetupStage::signingIn,
                                                                       AccountSetupStage::needsAge, std::nullopt}));
}

TEST_F(LoginControllerTest, AnExistingGoogleAccountMergesItsProfileAndEndsTheSetUp) {
  const QString uid = existingGoogleAccount(QStringLiteral("gia@example.com"));
  // Both stored values differ from what the account carries, so the result shows which side wins
  // for each field. The seed also replaces the document the age gate wrote, which is why the
  // comparison below expects no stamps.
  seedUser(uid, {{"displayName", "Gia Renamed"}, {"email", "old@example.com"}});
  chooseGoogleAccount(QStringLiteral("gia@example.com"));
  harness.await(login()->signInWithGoogle());
  EXPECT_TRUE(loginState().hasValue());
  EXPECT_EQ(currentUser().uid, uid);
  EXPECT_EQ(storedUser(uid).data(),
            (platform::docdb::Map{{"displayName", "Gia Renamed"}, {"email", "gia@example.com"}}));
  EXPECT_EQ(stagesSeen, (std::vector<std::optional<AccountSetupStage>>{AccountSetupStage::signingIn, std::nullopt}));
  // The "login" event belongs to the e-mail sign-in; neither the earlier Google sign-in nor this
  // one logs it.
  EXPECT_TRUE(analyticsEvents().isEmpty());
}

TEST_F(LoginControllerTest, ACancelledGoogleSignInLeavesNoStageAndShowsNothing) {
  // An empty answer plays the person closing the sheet without choosing an account.
  chooser.queue(std::nullopt);
  harness.await(login()->signInWithGoogle());
  EXPECT_EQ(loginError(), "popup-closed-by-user");
  // The cancellation does end in the error state; this check is what tells it apart from other
  // failures.
  EXPECT_TRUE(core::isSignInCancelled(loginState().error()->exception));
  EXPECT_EQ(stage(), std::nullopt);
  EXPECT_EQ(harness.auth().currentUser(), std::nullopt);
}

// Checks the age arithmetic on fixed dates first, then the same limit through the controller on
// both sides of the thirteenth birthday.
TEST_F(LoginControllerTest, TheAgeGateCountsBirthdaysToTheDay) {
  struct Case {
    QDate birth;
    QDate today;
    int age;
  };
  // The difference in years drops by one until the birthday is reached. Born 15 June 2013, 14 June
  // 2026 gives 13 - 1 = 12 and 15 June gives 13. The 1 July and 30 May cases catch a comparison of
  // the day number alone, as 1 is below 15 and 30 above it. Born 31 December 2012, 5 January 2026
  // gives 14 - 1 = 13.
  const std::vector<Case> cases{
      {{2013, 6, 15}, {2026, 6, 14}, 12}, {{2013, 6, 15}, {2026, 6, 15}, 13}, {{2013, 6, 15}, {2026, 7, 1}, 13},
      {{2013, 6, 15}, {2026, 5, 30}, 12}, {{2012, 12, 31}, {2026, 1, 5}, 13},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ageInYears(c.birth, c.today), c.age) << c.birth.toString().toStdString();
    EXPECT_EQ(isOldEnough(c.birth, c.today), c.age >= 13);
  }

  // Thirteen today passes; thirteen tomorrow does not.
  const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(harness.clock().now().time_since_epoch());
  // The birth dates below are counted from the harness clock's local date, so they stay exactly on
  // the limit whatever day the harness is set to.
  const QDate today = core::DateTime::fromMicrosecondsSinceEpoch(micros.count()).localDate();
  chooseGoogleAccount(QStringLiteral("teen@example.com"));
  harness.await(login()->signInWithGoogle());
  harness.await(login()->confirmAge(today.addYears(-13)));
  EXPECT_TRUE(loginState().hasValue());
  EXPECT_TRUE(storedUser(currentUser().uid).exists());

  harness.signOut();
  chooseGoogleAccount(QStringLiteral("kid@example.com"));
  harness.await(login()->signInWithGoogle());
  harness.await(login()->confirmAge(today.addYears(-13).addDays(1)));
  // The refusal carries no auth error code and so reads as "other"; the exception's type is what
  // identifies it.
  EXPECT_EQ(loginError(), "other");
  EXPECT_THROW(std::rethrow_exception(loginState().error()->exception), core::AgeGateRefusal);
}

TEST_F(LoginControllerTest, ARefusedAgeOrADeclinedAccountDeletesItAndSignsOut) {
  chooseGoogleAccount(QStringLiteral("kid@example.com"));
  harness.await(login()->signInWithGoogle());
  // The uid is taken now because nobody is signed in after the refusal, and the document check
  // needs it.
  const QString refused = currentUser().uid;
  harness.await(login()->confirmAge(QDate(2020, 6, 15)));
  EXPECT_THROW(std::rethrow_exception(loginState().error()->exception), core::AgeGateRefusal);
  EXPECT_EQ(harness.auth().currentUser(), std::nullopt);
  EXPECT_EQ(stage(), std::nullopt);
  EXPECT_FALSE(storedUser(refused).exists());

  chooseGoogleAccount(QStringLiteral("kid@example.com"));
  harness.await(login()->signInWithGoogle());
  const QString declined = currentUser().uid;
  EXPECT_NE(declined, refused);  // a new account: the refused one is gone
  harness.await(login()->declineNewAccount());
  // Declining is the person's own choice and ends as done, whereas the refused age above ends in
  // an error.
  EXPECT_TRUE(loginState().hasValue());
  EXPECT_EQ(harness.auth().currentUser(), std::nullopt);
  EXPECT_EQ(stage(), std::nullopt);
  EXPECT_FALSE(storedUser(declined).exists());
}

TEST_F(LoginControllerTest, QuittingAtTheAgeGateComesBackToIt) {
  chooseGoogleAccount(QStringLiteral("gia@example.com"));
  harness.await(login()->signInWithGoogle());
  const QString uid = currentUser().uid;
  // The next start reads the set-up afresh while the account is still signed in.
  harness.container().invalidate(pendingAccountSetupProvider);
  // The rebuilt notifier has lost its in-memory stage. It finds needsAge again because the uid
  // saved in the preferences matches the signed-in account.
  EXPECT_EQ(stage(), AccountSetupStage::needsAge);
  const UserRepository users = harness.container().read(userRepositoryProvider);
  harness.await(users.createUserDocIfMissing(currentUser(), stage()));
  EXPECT_FALSE(storedUser(uid).exists()) << "no document without the age stamps";

  harness.await(login()->confirmAge(QDate(2000, 6, 15)));
  harness.container().invalidate(pendingAccountSetupProvider);
  // Confirming the age also removed the saved uid; had it stayed, this second rebuild would be
  // back at the gate.
  EXPECT_EQ(stage(), std::nullopt);
  EXPECT_TRUE(core::fromData<FirestoreUser>(storedUser(uid).data(), uid).ageConfirmedAt);
}

TEST_F(LoginControllerTest, ADeclinedAccountThatCouldNotBeDeletedIsBackAtTheGateUntilItIs) {
  chooseGoogleAccount(QStringLiteral("gia@example.com"));
  harness.await(login()->signInWithGoogle());
  const QString uid = currentUser().uid;
  harness.advance(std::chrono::minutes(6));  // too long for a deletion without a fresh sign-in
  harness.await(login()->declineNewAccount());
  EXPECT_EQ(harness.auth().currentUser(), std::nullopt);
  // The stage ends although the account survived: the saved uid alone remembers that it is still
  // due at the gate.
  EXPECT_EQ(stage(), std::nullopt);

  // The account is still there, so its next sign-in is not new: the gate all the same.
  chooseGoogleAccount(QStringLiteral("gia@example.com"));
  harness.await(login()->signInWithGoogle());
  // The same uid proves that the deletion did not go through.
  EXPECT_EQ(currentUser().uid, uid);
  EXPECT_EQ(stage(), AccountSetupStage::needsAge);
  EXPECT_FALSE(storedUser(uid).exists());
  // This time the sign-in is fresh, so the deletion succeeds.
  harness.await(login()->declineNewAccount());
  EXPECT_EQ(stage(), std::nullopt);

  chooseGoogleAccount(QStringLiteral("gia@example.com"));
  harness.await(login()->signInWithGoogle());
  EXPECT_NE(currentUser().uid, uid) << "the declined account is gone now";
}

TEST_F(LoginControllerTest, AGuestGetsADocumentAndAnAppleNameFillsAnEmptyOne) {
  harness.await(login()->signInAsGuest());
  EXPECT_TRUE(loginState().hasValue());
  EXPECT_TRUE(currentUser().isAnonymous);
  EXPECT_TRUE(storedUser(currentUser().uid).exists());
  // A guest is not asked for an age, so the document is created at once and no stage appears.
  EXPECT_TRUE(stagesSeen.empty());

  harness.signOut();
  // The name sits in the last field, not in the second one that chooseGoogleAccount fills, and it
  // ends up as the profile's display name.
  chooser.queue(platform::auth::ChosenAccount{QStringLiteral("apl@example.com"), std::nullopt, QStringLiteral("Seed")});
  harness.await(login()->signInWithApple());
  EXPECT_TRUE(loginState().hasValue());
  EXPECT_EQ(currentUser().displayName, QStringLiteral("Seed"));
  EXPECT_EQ(stage(), AccountSetupStage::needsAge);
}

}  // namespace
}  // namespace qv::accounts
