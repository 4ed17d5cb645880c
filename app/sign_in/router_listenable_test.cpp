// The router's sign-in state over the real auth service and user documents,
// and over a document stream the test feeds itself.
#include "app/sign_in/router_listenable.h"

#include <gtest/gtest.h>

#include "features/accounts/data/accounts_fixture.h"
#include "features/accounts/state/auth_state_providers.h"

namespace qv::app {
namespace {

using accounts::FirestoreUser;
using Documents = platform::async::StreamController<std::optional<FirestoreUser>>;

class RouterListenableTest : public accounts::testing::AccountsTest {
 protected:
  explicit RouterListenableTest(const ExtraOverrides& extra = {}) : AccountsTest(extra) {
    states = harness.container().listen(
        routerListenableProvider, [this](const UserState*, const UserState& next) { seen << core::enumName(next); },
        {.fireImmediately = true});
    harness.container().read(routerListenableProvider.notifier())->setRouterListener([this] { ++routerCalls; });
  }

  UserState state() { return harness.container().read(routerListenableProvider); }

  platform::state::ProviderSubscription<UserState> states;
  QStringList seen;
  int routerCalls = 0;
};

TEST_F(RouterListenableTest, FollowsSignInAndOutAndNeverReturnsToUnknown) {
  harness.settle();
  EXPECT_EQ(state(), UserState::signedOut);
  EXPECT_EQ(routerCalls, 1);

  // Signed in, the state waits for the user's document, which it has created.
  const QString uid = signInWithPassword(QStringLiteral("ada"));
  harness.settle();
  EXPECT_EQ(state(), UserState::signedIn);
  EXPECT_TRUE(storedUser(uid).exists());
  EXPECT_EQ(routerCalls, 2);

  harness.signOut();
  harness.settle();
  EXPECT_EQ(state(), UserState::signedOut);
  signInWithPassword(QStringLiteral("bo"));
  harness.settle();
  EXPECT_EQ(state(), UserState::signedIn);

  EXPECT_EQ(seen, (QStringList{"unknown", "signedOut", "signedIn", "signedOut", "signedIn"}));
  EXPECT_EQ(routerCalls, 4);
}

class FedDocumentsTest : public RouterListenableTest {
 protected:
  FedDocumentsTest() : FedDocumentsTest(std::make_shared<Documents>()) {}
  explicit FedDocumentsTest(std::shared_ptr<Documents> fed)
      : RouterListenableTest([fed](platform::auth::ScriptedAccountChooser&) {
          return Overrides{
              accounts::currentUserStreamProvider.overrideWith([fed](platform::state::Ref&) { return fed->stream(); })};
        }),
        documents(std::move(fed)) {}

  void deliver(std::optional<QString> uid, const QString& name = QStringLiteral("Ada")) {
    std::optional<FirestoreUser> document;
    if (uid) {
      document.emplace();
      document->uid = *uid;
      document->displayName = name;
    }
    documents->add(document);
    harness.settle();
  }

  std::shared_ptr<Documents> documents;
};

TEST_F(FedDocumentsTest, AnotherUsersDocumentKeepsTheStateAndTheFirstAfterAGapRerunsTheRedirect) {
  harness.settle();
  const QString uid = signInWithPassword(QStringLiteral("ada"));
  harness.settle();
  ASSERT_EQ(state(), UserState::signedOut);
  const int afterSignIn = routerCalls;

  // Another user's document changes nothing, though as the first document
  // after none it has the redirect run again.
  deliver(QStringLiteral("someone-else"));
  EXPECT_EQ(state(), UserState::signedOut);
  EXPECT_EQ(routerCalls, afterSignIn + 1);

  deliver(uid);
  EXPECT_EQ(state(), UserState::signedIn);
  EXPECT_EQ(routerCalls, afterSignIn + 2);

  deliver(uid, QStringLiteral("Ada L."));  // same state, document after a document: quiet
  EXPECT_EQ(routerCalls, afterSignIn + 2);

  deliver(std::nullopt);  // ignored, but the next document comes after a gap
  EXPECT_EQ(state(), UserState::signedIn);
  deliver(uid);
  EXPECT_EQ(routerCalls, afterSignIn + 3);
}

}  // namespace
}  // namespace qv::app
