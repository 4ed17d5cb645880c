// The push providers against the in-memory backend under the accounts'
// access rules, with the fake messaging client.
#include "app/push/push_providers.h"
#include "core/services/push_permission.h"

#include <gtest/gtest.h>

#include "features/accounts/data/accounts_fixture.h"
#include "features/accounts/models/firestore_user.h"
#include "features/accounts/state/auth_state_providers.h"
#include "platform/testing/qt_printers.h"

namespace qv::app {
namespace {

using platform::messaging::AuthorizationStatus;

class PushProvidersTest : public accounts::testing::AccountsTest {
 protected:
  // Decodes the whole stored document through the user model, so the checks see the token list as
  // the app would read it. A document seeded with no fields has to decode to an empty list for the
  // isEmpty() checks to mean anything.
  QList<QString> tokensOf(const QString& uid) {
    return core::fromData<accounts::FirestoreUser>(storedUser(uid).data()).fcmTokens;
  }
  platform::state::Container& container() { return harness.container(); }
};

// Follows one refresh through its failure and its restart. Token t1 arrives before the user has a
// document, so the write fails and the provider turns to an error. Token t2 then reaches nobody,
// even though the document exists by that time.
TEST_F(PushProvidersTest, RefreshedTokensAreStoredOnceEachAndAFailureOtherThanARefusalEndsTheRefresh) {
  const QString uid = signInWithPassword(QStringLiteral("ada"));
  harness.settle();
  auto refreshing = container().listen(fcmTokenRefreshProvider, [](const auto*, const auto&) {});
  harness.settle();
  push.fake.refreshToken(QStringLiteral("t1"));
  harness.settle();
  EXPECT_TRUE(container().read(fcmTokenRefreshProvider).hasError()) << "no user document yet: the refresh ends";
  seedUser(uid, {});
  push.fake.refreshToken(QStringLiteral("t2"));
  harness.settle();
  EXPECT_TRUE(tokensOf(uid).isEmpty()) << "nothing is stored once the refresh ended";

  // Only invalidating starts the refresh anew. The tokens missed meanwhile do not come back: the
  // list checked below holds t3 alone.
  container().invalidate(fcmTokenRefreshProvider);
  harness.settle();
  push.fake.refreshToken(QStringLiteral("t3"));
  // The same token is sent twice on purpose, and the stored list must still hold it once.
  push.fake.refreshToken(QStringLiteral("t3"));
  harness.settle();
  EXPECT_EQ(tokensOf(uid), QList<QString>{"t3"});
  EXPECT_TRUE(container().read(fcmTokenRefreshProvider).hasValue());
}

// Bea signs in first only to get a uid and a document; Ada is the signed-in user when the tokens
// arrive. The access rules therefore judge each write as Ada's.
TEST_F(PushProvidersTest, ARefusedWriteIsSkippedAndTheRefreshGoesOn) {
  const QString other = signInWithPassword(QStringLiteral("bea"));
  seedUser(other, {});
  signInWithPassword(QStringLiteral("ada"));
  harness.settle();
  // The refresh aims at a document the signed-in user may not write.
  platform::state::Container aimed(
      {accounts::currentUidProvider.overrideWithValue(std::optional<QString>(other)),
       core::firebaseMessagingProvider.overrideWithValue(static_cast<platform::messaging::MessagingClient*>(&push))});
  auto refreshing = aimed.listen(fcmTokenRefreshProvider, [](const auto*, const auto&) {});
  push.fake.refreshToken(QStringLiteral("t1"));
  harness.settle();
  // A second token after the refused one shows that the refresh is still listening. The provider
  // keeps a value here, while the missing document in the test above left it with an error.
  push.fake.refreshToken(QStringLiteral("t2"));
  harness.settle();
  EXPECT_TRUE(aimed.read(fcmTokenRefreshProvider).hasValue());
  EXPECT_TRUE(tokensOf(other).isEmpty());
}

TEST_F(PushProvidersTest, RegistrationAsksStoresTheTokenAndAsksForThePermissionAgain) {
  const QString uid = signInWithPassword(QStringLiteral("ada"));
  seedUser(uid, {});
  harness.settle();
  // Read before registering, so that the provider already holds notDetermined. The granted status
  // checked later can then only come from asking it again.
  EXPECT_EQ(harness.await(container().read(core::pushPermissionProvider.future())),
            core::PushPermission::notDetermined);

  auto watching = container().listen(pushRegistrationProvider, [](const auto*, const auto&) {});
  auto registration = container().read(pushRegistrationProvider.notifier());
  harness.await(registration->requestRegistration());
  EXPECT_EQ(push.fake.permissionRequests, 1);
  EXPECT_EQ(tokensOf(uid), QList<QString>{"fake-token"});
  EXPECT_TRUE(container().read(pushRegistrationProvider).hasValue());
  EXPECT_EQ(harness.await(container().read(core::pushPermissionProvider.future())), core::PushPermission::granted);

  // The awaited call returns normally although the client fails; the failure shows up in the
  // provider's state.
  push.fake.failure = QStringLiteral("offline");
  harness.await(registration->requestRegistration());
  EXPECT_TRUE(container().read(pushRegistrationProvider).hasError());

  harness.signOut();
  // The failure is cleared first, so that being signed out is the one thing left to keep the count
  // unchanged.
  push.fake.failure.reset();
  const int asked = push.fake.permissionRequests;
  harness.await(registration->requestRegistration());
  EXPECT_EQ(push.fake.permissionRequests, asked) << "signed out, nothing is asked";
}

}  // namespace
}  // namespace qv::app
