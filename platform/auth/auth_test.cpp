#include <gmock/gmock.h>

#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "platform/async/testing/fake_clock.h"
#include "platform/auth/auth.h"
#include "platform/auth/auth_action_mailer.h"
#include "platform/auth/auth_exception.h"
#include "platform/auth/auth_identity_source.h"
#include "platform/auth/identity_stand_in.h"
#include "platform/auth/secure_random.h"
#include "platform/auth/testing/failure_code.h"
#include "platform/auth/testing/scripted_account_chooser.h"
#include "platform/auth/testing/test_password.h"

namespace qv::platform::auth {
namespace {

using async::waitFor;
using namespace std::chrono_literals;

// Notes the kind, address and code of each mail, so tests can check where it went and then use its
// code. The continue URL of a reset is dropped.
struct RecordingMailer : AuthActionMailer {
  struct Mail {
    QString kind, to, code;
  };
  QList<Mail> sent;
  void sendPasswordReset(const QString& email, const QString& code, const std::optional<QString>&) override {
    sent.append({"reset", email, code});
  }
  void sendEmailChangeConfirmation(const QString& email, const QString& code) override {
    sent.append({"change", email, code});
  }
};

// The code an operation fails with, or "" when it succeeds.
class AuthTest : public ::testing::Test {
 protected:
  AuthTest() { auth.setActionMailer(&mailer); }

  // Without a folder the defaults stay, with accounts in memory and no session file. Two services
  // given the same folder share accounts and session. Minimal hashing strength keeps the many
  // sign-ins quick.
  static AuthOptions options(async::FakeClock& clock, const QString& dir = {}) {
    AuthOptions result = dir.isEmpty() ? AuthOptions() : AuthOptions::inFolder(dir);
    result.hashStrength = PasswordHasher::Strength::minimal;
    result.clock = &clock;
    return result;
  }

  UserCredential createAda() { return waitFor(auth.createUserWithEmailAndPassword("ada@example.com", kTestPassword)); }

  // The declaration order counts: auth is built with the clock's address, and standIn with
  // references to auth and chooser, so each must come after what it uses.
  async::FakeClock clock{std::chrono::system_clock::time_point(std::chrono::hours(500000))};
  Auth auth{options(clock)};
  RecordingMailer mailer;
  ScriptedAccountChooser chooser;
  IdentityStandIn standIn{auth, chooser};
};

TEST_F(AuthTest, CreatesAnAccountAndSignsIn) {
  const UserCredential created = createAda();
  EXPECT_TRUE(created.additionalUserInfo.isNewUser);
  EXPECT_EQ(created.additionalUserInfo.providerId, kPasswordProviderId);
  ASSERT_EQ(created.user.providerData.size(), 1);
  EXPECT_EQ(created.user.providerData[0].providerId, kPasswordProviderId);
  EXPECT_EQ(created.user.uid.size(), 28);
  waitFor(auth.signOut());

  // Spaces and capitals differ from the address at creation; the sign-in must still find the same
  // account.
  const UserCredential signedIn = waitFor(auth.signInWithEmailAndPassword(" Ada@Example.com ", kTestPassword));
  EXPECT_FALSE(signedIn.additionalUserInfo.isNewUser);
  EXPECT_EQ(signedIn.user.uid, created.user.uid);
  EXPECT_EQ(auth.currentUser()->email, QString("ada@example.com"));
}

TEST_F(AuthTest, RefusedCreationsAndSignInsCarryTheirCodes) {
  createAda();
  // Each case holds a function rather than a task, so its operation starts when the loop gets to
  // it. "seven77" has seven characters, one short of kMinPasswordLength. Ada's address collects
  // one wrong password here, well under the throttle's limit.
  const struct {
    const char* what;
    std::function<async::Task<UserCredential>()> run;
    QString code;
  } cases[] = {
      {"wrong password", [&] { return auth.signInWithEmailAndPassword("ada@example.com", "not-it-at-all"); },
       "invalid-credential"},
      {"unknown user", [&] { return auth.signInWithEmailAndPassword("bob@example.com", kTestPassword); },
       "invalid-credential"},
      {"missing password", [&] { return auth.signInWithEmailAndPassword("ada@example.com", ""); }, "missing-password"},
      {"bad address", [&] { return auth.signInWithEmailAndPassword("ada.example.com", kTestPassword); },
       "invalid-email"},
      {"weak password", [&] { return auth.createUserWithEmailAndPassword("bob@example.com", "seven77"); },
       "weak-password"},
      {"duplicate e-mail", [&] { return auth.createUserWithEmailAndPassword("ADA@example.com", kTestPassword); },
       "email-already-in-use"},
      {"address without domain", [&] { return auth.createUserWithEmailAndPassword("bob@", kTestPassword); },
       "invalid-email"},
  };
  for (const auto& c : cases) EXPECT_EQ(failureCode(c.run()), c.code) << c.what;
}

TEST_F(AuthTest, AuthStateStartsWithTheCurrentUserAndFollowsSignInAndOut) {
  QList<std::optional<QString>> uids;
  async::Subscription subscription = auth.authStateChanges().listen(
      [&](const std::optional<AuthUser>& user) { uids.append(user ? std::optional(user->uid) : std::nullopt); });
  const QString uid = createAda().user.uid;
  waitFor(auth.signOut());
  // The first entry is the signed-out state delivered on listening, the other two are the sign-in
  // and the sign-out.
  EXPECT_EQ(uids, (QList<std::optional<QString>>{std::nullopt, uid, std::nullopt}));

  waitFor(auth.signInAnonymously());
  // An anonymous user is signed in like another, but has no provider entry.
  EXPECT_TRUE(auth.currentUser()->isAnonymous);
  EXPECT_TRUE(auth.currentUser()->providerData.isEmpty());
}

TEST_F(AuthTest, IdentitySourceFollowsTheSignedInUid) {
  AuthIdentitySource identity(auth);
  int changes = 0;
  identity.setChangeHandler([&] { ++changes; });
  EXPECT_EQ(identity.currentUid(), std::nullopt);
  const QString uid = createAda().user.uid;
  EXPECT_EQ(identity.currentUid(), uid);
  // The uid stays the same here, so the handler must not run.
  waitFor(auth.updateDisplayName("Ada"));
  waitFor(auth.signOut());
  EXPECT_EQ(identity.currentUid(), std::nullopt);
  // One change for the sign-in and one for the sign-out; a third would mean that the new name was
  // reported.
  EXPECT_EQ(changes, 2);
}

TEST_F(AuthTest, SessionSurvivesReopeningUntilSignOut) {
  QTemporaryDir dir;
  QString uid;
  {
    // The inner scope ends this service before the next one opens the same folder, as a restart of
    // the app would.
    Auth first(options(clock, dir.path()));
    uid = waitFor(first.createUserWithEmailAndPassword("ada@example.com", kTestPassword)).user.uid;
  }
  {
    Auth second(options(clock, dir.path()));
    ASSERT_TRUE(second.currentUser());
    EXPECT_EQ(second.currentUser()->uid, uid);
    std::optional<AuthUser> first;
    async::Subscription s = second.authStateChanges().listen([&](const std::optional<AuthUser>& u) { first = u; });
    // A listener gets the restored user at once, without a new sign-in.
    EXPECT_EQ(first, second.currentUser());
    // The session's ID token still names its sign-in method.
    EXPECT_EQ(second.verifyIdToken(waitFor(second.getIdToken())).signInProvider, kPasswordProviderId);
    // Ends the kept session but not the account, so the third service finds the account store
    // filled and still starts signed out.
    waitFor(second.signOut());
  }
  Auth third(options(clock, dir.path()));
  EXPECT_FALSE(third.currentUser());
}

TEST_F(AuthTest, GoogleSignInCreatesTheAccountOnceAndReportsNewUsers) {
  // Queued before the sign-in, because the chooser takes its answers from this script.
  chooser.queue(ChosenAccount{"grace@example.com", "Grace", "Hopper"});
  const UserCredential first =
      waitFor(auth.signInWithCredential(AuthCredential::google(waitFor(standIn.signInWithGoogle()).idToken)));
  EXPECT_TRUE(first.additionalUserInfo.isNewUser);
  EXPECT_EQ(first.additionalUserInfo.providerId, kGoogleProviderId);
  // Put together from the given and the family name the chooser returned.
  EXPECT_EQ(first.user.displayName, QString("Grace Hopper"));
  EXPECT_EQ(first.user.providerData.value(0).providerId, kGoogleProviderId);
  waitFor(auth.signOut());

  // The same address with a capital letter and without names must lead to the existing account,
  // not to a second one.
  chooser.queue(ChosenAccount{"Grace@example.com", std::nullopt, std::nullopt});
  const UserCredential again =
      waitFor(auth.signInWithCredential(AuthCredential::google(waitFor(standIn.signInWithGoogle()).idToken)));
  EXPECT_FALSE(again.additionalUserInfo.isNewUser);
  EXPECT_EQ(again.user.uid, first.user.uid);
  // The chooser was asked both times; the earlier sign-in did not answer for the later one.
  EXPECT_EQ(chooser.askedProviders(), (QStringList{kGoogleProviderId, kGoogleProviderId}));
}

TEST_F(AuthTest, ProviderSignInDoesNotTakeOverAPasswordAccount) {
  createAda();
  waitFor(auth.signOut());
  chooser.queue(ChosenAccount{"ada@example.com", std::nullopt, std::nullopt});
  // The token is genuine, so the refusal below comes from the address already belonging to a
  // password account.
  const QString token = waitFor(standIn.signInWithGoogle()).idToken;
  EXPECT_EQ(failureCode(auth.signInWithCredential(AuthCredential::google(token))),
            "account-exists-with-different-credential");
}

TEST_F(AuthTest, CancelledSheetIsAUserCancellation) {
  // An empty answer plays the user who closes the sheet without choosing.
  chooser.queue(std::nullopt);
  EXPECT_EQ(failureCode(standIn.signInWithGoogle()), "popup-closed-by-user");
}

TEST_F(AuthTest, AppleTokenNeedsTheRawNonceOfItsHash) {
  const QString raw = QStringLiteral("r4w-n0nce_value.XYZ");
  chooser.queue(ChosenAccount{"ann@example.com", std::nullopt, "Lee"});
  const ProviderSignInResult result = waitFor(standIn.signInWithApple(sha256Hex(raw)));
  EXPECT_EQ(result.familyName, QString("Lee"));
  EXPECT_EQ(failureCode(auth.signInWithCredential(AuthCredential::apple(result.idToken, "other-nonce"))),
            "missing-or-invalid-nonce");
  EXPECT_EQ(failureCode(auth.signInWithCredential(AuthCredential::apple(result.idToken, ""))),
            "missing-or-invalid-nonce");
  // The same token as in the two refused attempts: a wrong or empty nonce does not use it up.
  const UserCredential signedIn = waitFor(auth.signInWithCredential(AuthCredential::apple(result.idToken, raw)));
  EXPECT_TRUE(signedIn.additionalUserInfo.isNewUser);
  EXPECT_EQ(signedIn.additionalUserInfo.providerId, kAppleProviderId);
}

TEST_F(AuthTest, ForgedOrMisusedProviderTokensAreRefused) {
  chooser.queue(ChosenAccount{"grace@example.com", std::nullopt, std::nullopt});
  const QString genuine = waitFor(standIn.signInWithGoogle()).idToken;

  // Same signature over claims naming someone else.
  QString altered = genuine;
  // The part before the dot holds the claims in Base64url; the rest of the token is left alone.
  const QByteArray claims =
      QByteArray::fromBase64(genuine.section('.', 0, 0).toLatin1(), QByteArray::Base64UrlEncoding);
  altered.replace(genuine.section('.', 0, 0),
                  QString::fromLatin1(QByteArray(claims)
                                          .replace("grace", "mallory")
                                          .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals)));
  // A token from another installation's key.
  async::FakeClock otherClock(clock.now());
  // Its clock shows the same time, so its token differs by the signing key and is not refused for
  // its age.
  Auth otherInstallation(options(otherClock));
  const QString foreign = otherInstallation.providerTokens().issue(kGoogleProviderId, "grace@example.com", {}, {});

  // In the last case the token itself is genuine but presented as Apple's, so the provider has to
  // be checked too, not just the signature.
  const struct {
    const char* what;
    AuthCredential credential;
  } cases[] = {
      {"altered claims", AuthCredential::google(altered)},
      {"other installation", AuthCredential::google(foreign)},
      {"garbage", AuthCredential::google("not.a-token")},
      {"google token as apple", AuthCredential::apple(genuine, "nonce")},
  };
  for (const auto& c : cases)
    EXPECT_EQ(failureCode(auth.signInWithCredential(c.credential)), "invalid-credential") << c.what;

  // This token is unaltered and presented as what it is, so its age is the remaining reason to
  // refuse it.
  clock.advance(11min);
  EXPECT_EQ(failureCode(auth.signInWithCredential(AuthCredential::google(genuine))), "invalid-credential") << "expired";
}

TEST_F(AuthTest, SensitiveChangesNeedARecentSignIn) {
  createAda();
  // One minute past the five-minute kRecentLoginWindow.
  clock.advance(6min);
  EXPECT_EQ(failureCode(auth.deleteUser()), "requires-recent-login");
  EXPECT_EQ(failureCode(auth.updatePassword("Another-Pass-9")), "requires-recent-login");
  EXPECT_EQ(failureCode(auth.verifyBeforeUpdateEmail("new@example.com")), "requires-recent-login");

  // Renews the sign-in time of the running session, so the same deleteUser that failed above now
  // goes through.
  waitFor(auth.reauthenticateWithCredential(AuthCredential::emailAndPassword("ada@example.com", kTestPassword)));
  waitFor(auth.deleteUser());
  EXPECT_FALSE(auth.currentUser());
  // A deleted account answers as an unknown address does.
  EXPECT_EQ(failureCode(auth.signInWithEmailAndPassword("ada@example.com", kTestPassword)), "invalid-credential");
}

TEST_F(AuthTest, ServerSideDeletionNeedsNoRecentSignInAndEndsTheSession) {
  const QString uid = createAda().user.uid;
  const QString token = waitFor(auth.getIdToken());
  // Past the window in which deleteUser would still work, so the deletion below shows that
  // deleteAccount does not ask for a recent sign-in.
  clock.advance(10min);
  auth.deleteAccount(uid);
  // The deleted account was the one signed in here, so this service's own session must end with
  // it.
  EXPECT_FALSE(auth.currentUser());
  EXPECT_THROW(auth.verifyIdToken(token), AuthException) << "a deleted account's token";
  EXPECT_EQ(failureCode(auth.signInWithEmailAndPassword("ada@example.com", kTestPassword)), "invalid-credential");
}

TEST_F(AuthTest, ReloadNoticesAnAccountRemovedElsewhere) {
  QTemporaryDir dir;
  Auth app(options(clock, dir.path()));
  const QString uid = waitFor(app.createUserWithEmailAndPassword("ada@example.com", kTestPassword)).user.uid;
  // Same accounts, but a session file of its own: otherwise the second service would pick up the
  // app's session and end it itself.
  AuthOptions other = options(clock, dir.path());
  other.sessionPath = dir.filePath("other-session");
  // The temporary service is gone at the end of this statement, before the app looks at the store
  // again.
  Auth(other).deleteAccount(uid);

  // The app learns of the removal when it asks the store, and the failed reload also signs it out.
  EXPECT_EQ(failureCode(app.reload()), "user-not-found");
  EXPECT_FALSE(app.currentUser());
}

TEST_F(AuthTest, ReauthenticationChecksTheCredentialBelongsToTheUser) {
  // Bob is created first, so that Ada is the one signed in when his credential is presented.
  waitFor(auth.createUserWithEmailAndPassword("bob@example.com", kTestPassword));
  waitFor(auth.signOut());
  createAda();
  // Bob's password is right, so the failure is about whose account it is. The next check turns
  // this round: the right account with a wrong password.
  EXPECT_EQ(failureCode(
                auth.reauthenticateWithCredential(AuthCredential::emailAndPassword("bob@example.com", kTestPassword))),
            "user-mismatch");
  EXPECT_EQ(
      failureCode(auth.reauthenticateWithCredential(AuthCredential::emailAndPassword("ada@example.com", "wrong-one"))),
      "invalid-credential");
}

TEST_F(AuthTest, RepeatedWrongPasswordsThrottleTheAccountForAWhile) {
  createAda();
  waitFor(auth.signOut());
  // The clock stands still, so the five failures share one moment and later leave the window
  // together.
  for (int i = 0; i < Auth::kMaxFailedSignIns; ++i) {
    EXPECT_EQ(failureCode(auth.signInWithEmailAndPassword("ada@example.com", "wrong-guess")), "invalid-credential");
  }
  // The right password is refused as well, so a guesser cannot tell from the answer that it was
  // found.
  EXPECT_EQ(failureCode(auth.signInWithEmailAndPassword("ada@example.com", kTestPassword)), "too-many-requests");
  // One second past the 15 minutes, when the five failures no longer count.
  clock.advance(Auth::kFailedSignInWindow + 1s);
  EXPECT_EQ(failureCode(auth.signInWithEmailAndPassword("ada@example.com", kTestPassword)), "");
}

TEST_F(AuthTest, ResetCodeSetsANewPasswordOnceBeforeItExpires) {
  createAda();
  waitFor(auth.signOut());
  // Succeeds although no account has the address; the missing mail is the one difference.
  waitFor(auth.sendPasswordResetEmail("nobody@example.com"));
  EXPECT_TRUE(mailer.sent.isEmpty());

  waitFor(auth.sendPasswordResetEmail("ada@example.com"));
  ASSERT_EQ(mailer.sent.size(), 1);
  const QString code = mailer.sent[0].code;
  // A refused password must not spend the code, which the next line still needs.
  EXPECT_EQ(failureCode(auth.confirmPasswordReset(code, "short")), "weak-password");
  waitFor(auth.confirmPasswordReset(code, "Brand-New-Pass-1"));
  EXPECT_EQ(failureCode(auth.confirmPasswordReset(code, "Brand-New-Pass-2")), "invalid-action-code");
  EXPECT_EQ(failureCode(auth.signInWithEmailAndPassword("ada@example.com", kTestPassword)), "invalid-credential");
  EXPECT_EQ(failureCode(auth.signInWithEmailAndPassword("ada@example.com", "Brand-New-Pass-1")), "");

  waitFor(auth.sendPasswordResetEmail("ada@example.com"));
  // One second past the hour a code lives. The failure names the expiry, unlike the spent code
  // above, which is merely invalid.
  clock.advance(Auth::kActionCodeLifetime + 1s);
  EXPECT_EQ(failureCode(auth.confirmPasswordReset(mailer.sent.last().code, "Brand-New-Pass-3")), "expired-action-code");
}

TEST_F(AuthTest, ResetGivesAProviderAccountThePasswordMethod) {
  chooser.queue(ChosenAccount{"grace@example.com", std::nullopt, std::nullopt});
  // This account starts without a password; Google is its one sign-in method.
  waitFor(auth.signInWithCredential(AuthCredential::google(waitFor(standIn.signInWithGoogle()).idToken)));
  waitFor(auth.signOut());
  waitFor(auth.sendPasswordResetEmail("grace@example.com"));
  waitFor(auth.confirmPasswordReset(mailer.sent.value(0).code, "Brand-New-Pass-1"));
  const UserCredential signedIn = waitFor(auth.signInWithEmailAndPassword("grace@example.com", "Brand-New-Pass-1"));
  QStringList providers;
  for (const UserInfo& info : signedIn.user.providerData) providers.append(info.providerId);
  // The comparison includes the order: the provider the account began with, then the password
  // added by the reset.
  EXPECT_EQ(providers, (QStringList{kGoogleProviderId, kPasswordProviderId}));
}

TEST_F(AuthTest, EmailChangesOnlyWhenTheLinkIsOpened) {
  createAda();
  waitFor(auth.verifyBeforeUpdateEmail("ada.new@example.com"));
  ASSERT_EQ(mailer.sent.size(), 1);
  // The mail goes to the new address, so a code that comes back shows that its owner received it.
  EXPECT_EQ(mailer.sent[0].to, "ada.new@example.com");
  EXPECT_EQ(auth.currentUser()->email, QString("ada@example.com"));

  waitFor(auth.applyActionCode(mailer.sent[0].code));
  // The signed-in user follows at once, without a reload or a new sign-in.
  EXPECT_EQ(auth.currentUser()->email, QString("ada.new@example.com"));
  EXPECT_TRUE(auth.currentUser()->emailVerified);
  waitFor(auth.signOut());
  EXPECT_EQ(failureCode(auth.signInWithEmailAndPassword("ada.new@example.com", kTestPassword)), "");
}

TEST_F(AuthTest, IdTokensNameTheCallerUntilTheyExpire) {
  const QString uid = createAda().user.uid;
  const QString token = waitFor(auth.getIdToken());
  const VerifiedIdToken verified = auth.verifyIdToken(token);
  EXPECT_EQ(verified.uid, uid);
  EXPECT_EQ(verified.email, QString("ada@example.com"));
  EXPECT_EQ(verified.signInProvider, kPasswordProviderId);
  EXPECT_EQ(waitFor(auth.getIdToken()), token) << "a fresh cached token is handed out again";

  QString tampered = token;
  // Swapping A for B, or anything else for A, is sure to change the character. The one before last
  // is used because in unpadded Base64 the last may carry bits that decoding ignores.
  tampered[tampered.size() - 2] = tampered[tampered.size() - 2] == 'A' ? 'B' : 'A';
  EXPECT_THROW(auth.verifyIdToken(tampered), AuthException);
  // One second past the token's lifetime, which the cached copy in auth has outlived as well.
  clock.advance(IdTokens::kLifetime + 1s);
  // Written out instead of EXPECT_THROW so that the code can be read; the token must fail as
  // expired, not as forged.
  try {
    auth.verifyIdToken(token);
    ADD_FAILURE() << "an expired token was accepted";
  } catch (const AuthException& error) {
    EXPECT_EQ(error.code(), "id-token-expired");
  }
  // The cached token has expired too, so a new one must be issued.
  EXPECT_NE(waitFor(auth.getIdToken()), token);
}

TEST_F(AuthTest, NoFileHoldsAPasswordExceptAsAHash) {
  QTemporaryDir dir;
  const QString second = QStringLiteral("Second-Secret-42");
  {
    Auth local(options(clock, dir.path()));
    waitFor(local.createUserWithEmailAndPassword("ada@example.com", kTestPassword));
    // Leaves one replaced and one current password to look for in the files.
    waitFor(local.updatePassword(second));
    // A failed sign-in is recorded for the throttle, and that record must not hold the guess.
    EXPECT_EQ(failureCode(local.signInWithEmailAndPassword("ada@example.com", "wrong-guess")), "invalid-credential");
    bool hashSeen = false;
    // Runs while the service is still open, so SQLite's companion files are searched too; hidden
    // files are included.
    for (QDirIterator it(dir.path(), QDir::Files | QDir::Hidden); it.hasNext();) {
      QFile file(it.next());
      ASSERT_TRUE(file.open(QIODevice::ReadOnly));
      const QByteArray bytes = file.readAll();
      EXPECT_FALSE(bytes.contains(kTestPassword.toUtf8())) << file.fileName().toStdString();
      EXPECT_FALSE(bytes.contains(second.toUtf8())) << file.fileName().toStdString();
      EXPECT_FALSE(bytes.contains("wrong-guess")) << file.fileName().toStdString();
      // An encoded Argon2id hash starts with this marker. Finding it in at least one file shows
      // that the search read the stored password data, so the absent passwords mean something.
      hashSeen = hashSeen || bytes.contains("$argon2id$");
      EXPECT_EQ(file.permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);
    }
    EXPECT_TRUE(hashSeen);
  }
}

}  // namespace
}  // namespace qv::platform::auth
