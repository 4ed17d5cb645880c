/*
 * Checks that the providers hand out the default app's own instances, that database rules see the
 * signed-in user, and that using the app before start-up throws. The fixture creates and ends an
 * app around each of its tests, while the last test runs without one.
 */
#include "core/backend/backend_providers.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/async/task.h"
#include "platform/auth/auth.h"
#include "platform/docdb/database.h"
#include "platform/functions/functions.h"
#include "platform/state/container.h"

namespace qv::core {
namespace {

namespace state = platform::state;
using platform::async::waitFor;

// TearDown empties the process-wide slot. Without it, the next SetUp would get the old app back
// with its accounts and rules, and the test that expects no app would fail.
class BackendProvidersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BackendApp::initializeDefault({.hashStrength = platform::auth::PasswordHasher::Strength::minimal});
  }
  void TearDown() override { BackendApp::shutdownDefault(); }
};

TEST_F(BackendProvidersTest, RecreatedProvidersYieldTheSameInstances) {
  state::Container container;
  platform::docdb::Database* first = nullptr;
  {
    // The subscription lives only in this inner block; leaving it removes the provider's one
    // watcher, which lets the event loop dispose it before the second read.
    auto watching = container.listen(firebaseFirestoreProvider, [](const auto*, const auto&) {});
    first = watching.read();
  }
  QCoreApplication::processEvents();  // nothing watches it now: disposed
  EXPECT_EQ(container.read(firebaseFirestoreProvider), first);
  EXPECT_EQ(first->databaseId(), QStringLiteral("fernhollow"));
  EXPECT_EQ(container.read(firebaseFunctionsProvider), &BackendApp::defaultApp().functions());
  EXPECT_EQ(container.read(firebaseAuthProvider), &BackendApp::defaultApp().auth());
  // A second initialisation keeps the existing app.
  EXPECT_EQ(&BackendApp::initializeDefault({}), &BackendApp::defaultApp());
}

TEST_F(BackendProvidersTest, DatabaseAccessRunsAsTheSignedInUser) {
  BackendApp& app = BackendApp::defaultApp();
  app.firestore().rules().allow(QStringLiteral("notes/{uid}"),
                                {platform::docdb::Access::Get, platform::docdb::Access::Create},
                                [](const platform::docdb::AccessRequest& request) {
                                  // The uid is optional and is tested before it is read, so a
                                  // signed-out request is refused. For "notes/abc" the pattern
                                  // yields uid "abc", and only the user with that id passes.
                                  return request.uid && *request.uid == request.params.value(QStringLiteral("uid"));
                                });
  auto signIn =
      app.auth().createUserWithEmailAndPassword(QStringLiteral("ann@example.com"), QStringLiteral("correct horse"));
  // Creating the account also signs it in, which the write to the user's own note relies on: the
  // rule needs a uid in the request.
  const QString uid = waitFor(std::move(signIn)).user.uid;
  platform::docdb::Map data{{QStringLiteral("text"), "mine"}};
  auto own = app.firestore().doc(QStringLiteral("notes/") + uid).set(data);
  EXPECT_NO_THROW(waitFor(std::move(own)));
  // Here the path parameter is "someone-else", which differs from the new uid, so the rule refuses
  // the write and waitFor rethrows the failure.
  auto other = app.firestore().doc(QStringLiteral("notes/someone-else")).set(data);
  EXPECT_THROW(waitFor(std::move(other)), platform::docdb::DocDbError);
}

// Uses TEST, not the fixture, so no app is set up. It holds only while every other test in the
// process ends the app it started.
TEST(BackendAppTest, UseBeforeStartUpIsAProgrammingFault) {
  EXPECT_FALSE(BackendApp::exists());
  EXPECT_THROW(BackendApp::defaultApp(), std::logic_error);
}

}  // namespace
}  // namespace qv::core
