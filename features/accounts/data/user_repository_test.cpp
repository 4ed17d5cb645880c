// The user repository against the in-memory database, under the accounts'
// access rules, with the harness's clock.
#include "features/accounts/data/user_repository.h"

#include <gtest/gtest.h>

#include "features/accounts/data/accounts_fixture.h"
#include "platform/auth/auth.h"
#include "platform/docdb/database.h"

namespace qv::accounts {
namespace {

namespace docdb = platform::docdb;
using platform::testing::codeOf;
using platform::testing::Recorder;
using testing::Started;

class UserRepositoryTest : public testing::AccountsTest {};

TEST_F(UserRepositoryTest, AFirstSignInWithNothingToSeedStillCreatesTheDocument) {
  harness.await(harness.auth().signInAnonymously());
  const platform::auth::AuthUser guest = currentUser();
  // A guest has no name, photo or e-mail, so the seed map is empty and the merge writes a document
  // without fields.
  harness.await(users().saveSignedInProfile(guest, false, std::nullopt));
  const docdb::DocumentSnapshot stored = storedUser(guest.uid);
  EXPECT_TRUE(stored.exists());
  EXPECT_TRUE(stored.data().empty());
}

TEST_F(UserRepositoryTest, AStoredNameIsKeptUnlessOneIsGivenAndTheEmailFollowsTheAccount) {
  const QString uid = signInWithPassword(QStringLiteral("ada"));
  harness.await(harness.auth().updateDisplayName(QStringLiteral("Auth Ada")));
  // The stored name differs from the account's "Auth Ada", so the result shows which one won.
  // teamIds is there to show that the merge leaves unrelated fields alone.
  seedUser(uid, {{"displayName", "Stored Ada"}, {"email", "old@example.com"}, {"teamIds", docdb::Array{"t1"}}});

  // With no name given, the stored one keeps the seed from adding the account's name, while the
  // e-mail is overwritten because the seed takes it regardless of what is stored.
  harness.await(users().saveSignedInProfile(currentUser(), false, std::nullopt));
  EXPECT_EQ(storedUser(uid).data(),
            (docdb::Map{{"displayName", "Stored Ada"}, {"email", "ada@example.com"}, {"teamIds", docdb::Array{"t1"}}}));

  // A given name beats the stored one, and cleanDisplayName drops the spaces around it.
  harness.await(users().saveSignedInProfile(currentUser(), false, QStringLiteral("  Ada Lovelace ")));
  EXPECT_EQ(storedUser(uid).get(QStringLiteral("displayName"))->toString(), QStringLiteral("Ada Lovelace"));
}

TEST_F(UserRepositoryTest, ConfirmingTheAgeStampsTheServersTimeAndTheTermsVersion) {
  const QString uid = signInWithPassword(QStringLiteral("ada"));
  // Moves the clock off its start, so a stamp taken from the initial time wouldn't match.
  harness.advance(std::chrono::seconds(90));
  harness.await(users().saveSignedInProfile(currentUser(), true, std::nullopt));
  const FirestoreUser user = *harness.await(userDocument(harness.trusted(), uid).get()).data();
  // The clock's present time in whole microseconds, the unit this DateTime is built from, so that
  // the stamps can be compared for equality.
  const auto now = core::DateTime::fromMicrosecondsSinceEpoch(
      std::chrono::duration_cast<std::chrono::microseconds>(harness.clock().now().time_since_epoch()).count());
  EXPECT_EQ(user.ageConfirmedAt, now);
  EXPECT_EQ(user.termsAcceptedAt, now);
  EXPECT_EQ(user.termsVersion, QStringLiteral("2026-09-10"));
  EXPECT_EQ(user.email, QStringLiteral("ada@example.com"));
}

TEST_F(UserRepositoryTest, CreateIfMissingSeedsOnlyAMissingDocumentAndWaitsOutAPendingSetUp) {
  const QString uid = signInWithPassword(QStringLiteral("ada"));
  // Any read would fail: the pending stage must stop it before it starts.
  harness.database().faults().failNext(QStringLiteral("users/{uid}"), 1, docdb::ErrorCode::Internal);
  harness.await(users().createUserDocIfMissing(currentUser(), AccountSetupStage::needsAge));
  // The skipped read left the planned failure unused; without this, a later read of the document
  // would run into it.
  harness.database().faults().clear();
  EXPECT_FALSE(storedUser(uid).exists());

  // This account has no name or photo, so the e-mail is the whole seed.
  harness.await(users().createUserDocIfMissing(currentUser(), std::nullopt));
  EXPECT_EQ(storedUser(uid).data(), (docdb::Map{{"email", "ada@example.com"}}));

  seedUser(uid, {{"displayName", "Kept"}});
  harness.await(users().createUserDocIfMissing(currentUser(), std::nullopt));
  // The account's e-mail isn't added either: an existing document ends the call before a seed is
  // built.
  EXPECT_EQ(storedUser(uid).data(), (docdb::Map{{"displayName", "Kept"}}));
}

TEST_F(UserRepositoryTest, GetWithRetryWaitsOutThreeUnavailableReadsAndSurfacesAFourth) {
  const QString uid = signInWithPassword(QStringLiteral("ada"));
  seedUser(uid, {{"displayName", "Ada"}});
  const docdb::DocumentReference document = users().rawUserDocument(uid);

  harness.database().faults().failNext(QStringLiteral("users/{uid}"), 3, docdb::ErrorCode::Unavailable);
  Started<docdb::DocumentSnapshot> retried(users().getWithRetry(document));
  harness.settle();
  // The three waits add up to 500 + 1000 + 2000 = 3500 ms, so at 3499 ms the last one is still
  // running and the fourth read hasn't begun.
  harness.advance(std::chrono::milliseconds(3499));
  EXPECT_FALSE(retried.done());
  harness.advance(std::chrono::milliseconds(1));
  ASSERT_TRUE(retried.done());
  EXPECT_EQ(retried.code(), "ok");

  // Four failures use up the three reads in the loop and the final one, whose error is passed on.
  harness.database().faults().failNext(QStringLiteral("users/{uid}"), 4, docdb::ErrorCode::Unavailable);
  Started<docdb::DocumentSnapshot> exhausted(users().getWithRetry(document));
  harness.advance(std::chrono::milliseconds(3500));
  ASSERT_TRUE(exhausted.done());
  EXPECT_EQ(exhausted.code(), "unavailable");

  // A code other than Unavailable is rethrown from the first read, without a wait.
  harness.database().faults().failNext(QStringLiteral("users/{uid}"), 1, docdb::ErrorCode::PermissionDenied);
  EXPECT_EQ(codeOf([&] { harness.await(users().getWithRetry(document)); }), "permission-denied");
}

TEST_F(UserRepositoryTest, WatchingStaysSilentUntilTheDocumentExistsAndReportsAnUnreadableOne) {
  const QString uid = signInWithPassword(QStringLiteral("ada"));
  // Listening starts while the document is missing, which must give neither a value nor an error.
  Recorder<FirestoreUser> watched(users().watchUser(uid));
  harness.settle();
  EXPECT_TRUE(watched.values.empty());
  EXPECT_TRUE(watched.errors.isEmpty());

  seedUser(uid, {{"displayName", "Ada"}});
  harness.settle();
  ASSERT_EQ(watched.values.size(), 1u);
  // The uid isn't among the seeded fields; it comes from the document's id.
  EXPECT_EQ(watched.values[0].uid, uid);

  // No known role has this name, so converting the snapshot throws and watchUser passes the
  // exception on as a stream error.
  seedUser(uid, {{"role", "owner"}});
  harness.settle();
  EXPECT_EQ(watched.errors, QStringList{"other"});
}

TEST_F(UserRepositoryTest, PushTokensAreAddedOnlyWhenAllowedAndRegistrationNeverFails) {
  const QString uid = signInWithPassword(QStringLiteral("ada"));
  seedUser(uid, {});
  // Reads the document afresh at each call, so the checks below see the state after the latest
  // write.
  auto tokens = [&] { return core::fromData<FirestoreUser>(storedUser(uid).data()).fcmTokens; };

  // Pushes aren't allowed yet. registerPushToken just looks at the status, so no token is added
  // and the user isn't asked.
  harness.await(users().registerPushToken(uid));
  EXPECT_TRUE(tokens().isEmpty());
  EXPECT_EQ(push.fake.permissionRequests, 0);

  // Provisional is enough for pushAllowed, so the same call now lists the token.
  push.fake.status = platform::messaging::AuthorizationStatus::provisional;
  harness.await(users().registerPushToken(uid));
  EXPECT_EQ(tokens(), QList<QString>{"fake-token"});
  harness.await(users().removePushToken(uid, QStringLiteral("fake-token")));
  EXPECT_TRUE(tokens().isEmpty());

  // requestPushPermission goes by the answer to its request, not by the status set above. The new
  // token tells this addition from the earlier one.
  push.fake.answerToRequest = platform::messaging::AuthorizationStatus::authorized;
  push.fake.token = QStringLiteral("asked-token");
  harness.await(users().requestPushPermission(uid));
  EXPECT_EQ(push.fake.permissionRequests, 1);
  EXPECT_EQ(tokens(), QList<QString>{"asked-token"});

  // Makes the messaging calls fail. The await still returns normally, and the failure shows up as
  // a logged warning instead.
  push.fake.failure = QStringLiteral("offline");
  harness.await(users().registerPushToken(uid));
  EXPECT_EQ(warnings(), QStringList{"FCM token registration skipped: offline"});

  push.fake.failure.reset();
  // removePushToken has no handler of its own, so updating a missing document surfaces as an
  // error.
  EXPECT_EQ(codeOf([&] { harness.await(users().removePushToken(QStringLiteral("nobody"), "t")); }), "not-found");
}

}  // namespace
}  // namespace qv::accounts
