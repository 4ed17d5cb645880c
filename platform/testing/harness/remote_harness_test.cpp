// The harness over the remote transport: the app reaches an in-process
// backend server over a loopback connection, as dev and prod builds do.
#include <gtest/gtest.h>
#include <QTest>

#include "backend/accounts/accounts_server.h"
#include "backend/polls/polls_server.h"
#include "backend/teams/teams_server.h"
#include "core/backend/backend_app.h"
#include "platform/docdb/database.h"
#include "platform/docdb/document_reference.h"
#include "platform/docdb/snapshot.h"
#include "platform/functions/functions.h"
#include "platform/functions/functions_exception.h"
#include "platform/messaging/local_messaging.h"
#include "platform/remote/websocket_channel.h"
#include "platform/testing/harness/feature_harness.h"
#include "platform/testing/support/stream_recorder.h"

namespace qv::platform::testing {
namespace {

async::Task<bool> allow() { co_return true; }

class RemoteHarnessTest : public ::testing::Test {
 protected:
  QVariantMap call(const QString& name, const QVariantMap& data) {
    return harness.await(harness.functions().httpsCallable(name).call(data));
  }

  FeatureHarness harness{{.serverFeatures = {&backend::accounts::installAccountsServer,
                                             &backend::teams::installTeamsServer, &backend::polls::installPollsServer},
                          .remote = true}};
};

TEST_F(RemoteHarnessTest, CallablesRulesAndTheTrustedSessionAreTheServers) {
  ASSERT_NE(harness.app().connection(), nullptr);
  harness.signIn("ada");
  const QString teamId = call("createTeam", {{"name", "Otters"}, {"sport", "hockey"}}).value("teamId").toString();
  ASSERT_FALSE(teamId.isEmpty());
  const docdb::DocumentSnapshot seen = harness.await(harness.database().doc("teams/" + teamId).get());
  EXPECT_EQ(seen.get("name")->toString(), "Otters");
  EXPECT_TRUE(harness.await(harness.trusted().doc("teams/" + teamId).get()).exists());

  harness.signIn("bob");
  EXPECT_THROW(harness.await(harness.database().doc("teams/" + teamId).get()), std::exception);
}

// A sign-out is nobody's error: the user's live listeners wait without one,
// then follow whoever signs in next, or fail for them.
TEST_F(RemoteHarnessTest, ListenersWaitSilentlyThroughASignOut) {
  harness.signIn("ada");
  const QString teamId = call("createTeam", {{"name", "Otters"}, {"sport", "hockey"}}).value("teamId").toString();
  Recorder<docdb::DocumentSnapshot> team(harness.database().doc("teams/" + teamId).snapshots());
  ASSERT_TRUE(QTest::qWaitFor([&] { return team.values.size() == 1; }, 10000));
  harness.signOut();
  QTest::qWait(300);
  EXPECT_EQ(team.errors, QStringList());
  harness.signIn("ada");
  ASSERT_TRUE(QTest::qWaitFor([&] { return team.values.size() == 2; }, 10000)) << "sent again for her";
  harness.signIn("bob");
  ASSERT_TRUE(QTest::qWaitFor([&] { return !team.errors.isEmpty(); }, 10000));
  EXPECT_EQ(team.errors, QStringList({"permission-denied"}));
}

// What push messaging needs of the backend: the installation's token is
// registered with the server once the user is signed in, and a push the
// backend sends to the user arrives in front.
TEST_F(RemoteHarnessTest, APushOfTheBackendReachesTheSignedInInstallation) {
  messaging::LocalMessaging installation(QString(), &allow);
  const QString token = harness.await(installation.getToken());
  const QString ada = harness.signIn("ada");
  const QString teamId = call("createTeam", {{"name", "Otters"}, {"sport", "hockey"}, {"seasonName", "Spring"}})
                             .value("teamId")
                             .toString();
  docdb::FieldUpdates tokens{{docdb::FieldPath("fcmTokens"), docdb::Value(docdb::Array{token})}};
  harness.await(harness.trusted().doc("users/" + ada).update(std::move(tokens)));
  // A poll reminder reaches the manager who sends it too, while she has not voted.
  docdb::Map poll{{"question", "Postgame spot?"},
                  {"options", docdb::Array{"Friday", "Sunday"}},
                  {"voteCounts", docdb::Array{qint64(0), qint64(0)}},
                  {"status", "open"},
                  {"createdBy", ada},
                  {"createdAt", docdb::Timestamp{2000000000, 0}}};
  harness.await(harness.trusted().doc("teams/" + teamId + "/polls/p1").set(std::move(poll)));

  Recorder<messaging::PushMessage> received(installation.onMessage());
  const QVariantMap reminded = call("sendPollReminder", {{"teamId", teamId}, {"pollId", "p1"}});
  EXPECT_EQ(reminded.value("remindedCount").toInt(), 1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !received.values.empty(); }, 10000));
  EXPECT_EQ(received.values.front().data.value("type"), "poll_reminder");
  EXPECT_EQ(received.values.front().data.value("teamId"), teamId);
}

// A token is listed on a user's document only when that user's own
// connection registered it: one copied from a team mate's document is refused.
TEST_F(RemoteHarnessTest, APushTokenIsListedOnlyForTheConnectionThatRegisteredIt) {
  messaging::LocalMessaging installation(QString(), &allow);
  const QString token = harness.await(installation.getToken());
  const QString ada = harness.signIn("ada");
  docdb::Map profile{{"displayName", "Ada"}};
  harness.await(harness.trusted().doc("users/" + ada).set(std::move(profile)));
  const auto listing = [&](const QString& listed) {
    try {
      call("registerPushToken", {{"uid", ada}, {"token", listed}});
      return QStringLiteral("ok");
    } catch (const functions::FunctionsException& error) {
      return error.code();
    }
  };
  EXPECT_EQ(listing("copied-from-a-team-mate"), "permission-denied");
  ASSERT_TRUE(QTest::qWaitFor([&] { return listing(token) == "ok"; }, 10000));
  const docdb::DocumentSnapshot user = harness.await(harness.trusted().doc("users/" + ada).get());
  EXPECT_EQ(user.get("fcmTokens")->toArray(), docdb::Array{token});
}

}  // namespace
}  // namespace qv::platform::testing
