// Who is signed in and what their document says, as the providers show it.
#include "features/accounts/state/auth_state_providers.h"

#include <gtest/gtest.h>

#include "features/accounts/state/login_fixture.h"
#include "platform/docdb/database.h"

namespace qv::accounts {
namespace {

namespace docdb = platform::docdb;

// Adds two views of the user-document provider to the login fixture. They are meant to be read
// together, since a missing user alone does not say whether the stream is loading or has delivered
// none.
class AuthStateProvidersTest : public testing::LoginTest {
 protected:
  // None both while loading and when signed out; userLoading tells the two apart.
  std::optional<FirestoreUser> shownUser() {
    const auto value = harness.container().read(currentUserStreamProvider);
    return value.value() ? *value.value() : std::nullopt;
  }
  bool userLoading() { return harness.container().read(currentUserStreamProvider).isLoading(); }
};

TEST_F(AuthStateProvidersTest, SignedOutThereIsNoUidNoMethodsAndNoDocument) {
  // Held to the end of the test so the stream keeps a listener between the reads.
  const auto watching = keep(currentUserStreamProvider);
  harness.settle();
  EXPECT_EQ(harness.container().read(currentUidProvider), std::nullopt);
  EXPECT_TRUE(harness.container().read(currentSignInMethodsProvider).isEmpty());
  // Not loading and no user together show that the signed-out none was really delivered.
  EXPECT_FALSE(userLoading());
  EXPECT_EQ(shownUser(), std::nullopt);
  EXPECT_EQ(harness.container().read(currentDisplayNameProvider), std::nullopt);
}

TEST_F(AuthStateProvidersTest, TheDocumentStreamWaitsForAMissingDocumentAndForAPendingSetUp) {
  const auto watching = keep(currentUserStreamProvider);
  const QString uid = signInWithPassword(QStringLiteral("ada"));
  EXPECT_EQ(harness.container().read(currentUidProvider), uid);
  EXPECT_EQ(harness.container().read(currentSignInMethodsProvider), SignInMethods{SignInMethod::password});
  // Signed in, but no document has been written yet, so the stream has nothing to deliver.
  EXPECT_TRUE(userLoading());

  seedUser(uid, {{"displayName", "Ada"}});
  harness.settle();
  ASSERT_TRUE(shownUser());
  EXPECT_EQ(shownUser()->uid, uid);

  // The document still exists here; the pending stage alone must send the provider back to
  // loading.
  controller(pendingAccountSetupProvider)->markNeedsAge();
  harness.settle();
  EXPECT_TRUE(userLoading());
  // Clearing the stage makes the provider follow the document again, so Ada's name returns without
  // a new write.
  controller(pendingAccountSetupProvider)->clearAccountSetup();
  harness.settle();
  EXPECT_FALSE(userLoading());
  EXPECT_EQ(shownUser()->displayName, QStringLiteral("Ada"));

  harness.signOut();
  EXPECT_EQ(shownUser(), std::nullopt);
  EXPECT_EQ(harness.container().read(currentUidProvider), std::nullopt);
}

TEST_F(AuthStateProvidersTest, TheNameFallsBackToTheAuthNameButThePhotoComesOnlyFromTheDocument) {
  const auto name = keep(currentDisplayNameProvider);
  const auto photo = keep(currentPhotoUrlProvider);
  signInWithPassword(QStringLiteral("ada"));
  // The outer spaces are deliberate: the check below expects them back, which shows that the auth
  // name is not trimmed.
  harness.await(harness.auth().updateDisplayName(QStringLiteral(" Auth Ada ")));
  // The auth state reports the name with the next sign-in.
  const QString uid = signInWithPassword(QStringLiteral("ada"));
  // The name is present but empty, which exercises the emptiness check rather than the
  // missing-field case.
  seedUser(uid, {{"displayName", ""}});
  harness.settle();
  EXPECT_EQ(name.read(), QStringLiteral(" Auth Ada "));
  EXPECT_EQ(photo.read(), std::nullopt);

  // Once the document has a name of its own, it wins over the auth name, and the photo appears
  // with it.
  seedUser(uid, {{"displayName", "Ada"}, {"photoURL", "https://x/a.png"}});
  harness.settle();
  EXPECT_EQ(name.read(), QStringLiteral("Ada"));
  EXPECT_EQ(photo.read(), QStringLiteral("https://x/a.png"));
}

TEST_F(AuthStateProvidersTest, AnotherUsersDocumentKeepsItsLastValueWhenAReadFails) {
  const QString bob = signInWithPassword(QStringLiteral("bob"));
  // Ada signs in last, so the reads of Bob's document below are made as her.
  const QString ada = signInWithPassword(QStringLiteral("ada"));
  seedUser(bob, {{"displayName", "Bob"}, {"teamIds", docdb::Array{"t1"}}});
  // Puts Ada in the team that Bob's document lists before the watch starts, as the first read has
  // to succeed.
  harness.await(harness.trusted().doc("teams/t1/members/" + ada).set({{"role", "player"}}));
  const auto watching = keep(userByUidProvider(bob));
  harness.settle();
  ASSERT_TRUE(watching.read().value());
  EXPECT_EQ(watching.read().value()->displayName, QStringLiteral("Bob"));

  // The role is the only field added to Bob's document. Afterwards the watcher must show no error
  // and still hold his name.
  seedUser(bob, {{"displayName", "Bob"}, {"teamIds", docdb::Array{"t1"}}, {"role", "owner"}});
  harness.settle();
  EXPECT_FALSE(watching.read().hasError());
  EXPECT_EQ(watching.read().value()->displayName, QStringLiteral("Bob"));
  // A provider made for one argument carries that argument in its printed name.
  EXPECT_EQ(userByUidProvider(bob).toString(), QStringLiteral("userByUidProvider(") + bob + ")");
}

}  // namespace
}  // namespace qv::accounts
