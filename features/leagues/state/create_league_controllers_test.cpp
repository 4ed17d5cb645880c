// Founding a league from the client, and the wait for it in the user's
// document.
#include "features/leagues/state/create_league_controllers.h"

#include <gtest/gtest.h>

#include "backend/accounts/accounts_server.h"
#include "backend/leagues/leagues_server.h"
#include "core/log/app_logger.h"
#include "core/services/logger_provider.h"
#include "features/accounts/state/account_providers.h"
#include "features/accounts/state/auth_state_providers.h"
#include "features/leagues/data/leagues_fixture.h"
#include "features/leagues/state/league_membership_wait.h"
#include "platform/state/container.h"
#include "platform/testing/support/error_code.h"

namespace qv::leagues {
namespace {

namespace docdb = platform::docdb;

// The services, id and flag are taken by value, so the coroutine owns them after startWait has
// returned. The flag turns true when the wait ends for whatever reason.
platform::async::Task<> waitThenMark(LeagueWaitServices services, QString orgId, std::shared_ptr<bool> ended) {
  co_await waitForLeagueMembership(std::move(services), std::move(orgId));
  *ended = true;
}

// Runs the controller against the accounts and leagues servers, with one signed-in user whose
// document lists no league yet. The harness is declared before the seeds, which are built from it.
class CreateLeagueTest : public ::testing::Test {
 protected:
  CreateLeagueTest()
      : harness({.serverFeatures = {&backend::accounts::installAccountsServer, &backend::leagues::installLeaguesServer},
                 .overrides = {core::inAppLoggerProvider.overrideWithValue(&core::AppLogger::instance())}}) {
    uid = harness.signIn("ada");
    seed.user(uid, {{"displayName", "Ada"}});
  }

  platform::state::AsyncValue<std::optional<QString>> create(QString name) {
    // The subscription is taken before the action and held to the end, so the state read
    // afterwards is the one this action left.
    const auto listened = harness.container().listen(createOrganizationProvider, [](const auto*, const auto&) {});
    auto controller = harness.container().read(createOrganizationProvider.notifier());
    harness.await(controller->create(std::move(name), "hockey", "#1F5FA8"));
    return listened.read();
  }
  // Starts a wait without awaiting it and settles once, so a wait that can end without time
  // passing has already set the flag on return. Uid and services are read anew at each call, which
  // lets a test change the signed-in user in between.
  std::shared_ptr<bool> startWait(const QString& orgId) {
    auto ended = std::make_shared<bool>(false);
    platform::state::Container& container = harness.container();
    LeagueWaitServices services{.uid = container.read(accounts::currentUidProvider),
                                .users = container.read(accounts::userRepositoryProvider),
                                .clock = container.read(accounts::clockProvider),
                                .logger = container.read(core::inAppLoggerProvider)};
    platform::async::spawn(waitThenMark(std::move(services), orgId, ended), "wait");
    harness.settle();
    return ended;
  }

  platform::testing::FeatureHarness harness;
  testing::LeagueSeeds seed{harness};
  QString uid;
};

TEST_F(CreateLeagueTest, TheNewLeaguesIdIsHeldOnceTheUserDocumentListsIt) {
  const auto state = create("Lakeshore Rec");
  // Two levels are checked because the outer value is the loaded state and the inner one the id,
  // which is none before a league is founded.
  ASSERT_TRUE(state.value() && *state.value()) << (state.hasError() ? state.error()->message().toStdString() : "");
  const QString orgId = **state.value();
  EXPECT_EQ(seed.get("organizations/" + orgId).get("name")->toString(), "Lakeshore Rec");
  // The document already lists the league when create() has returned, which is what the wait is
  // for.
  EXPECT_EQ(seed.get("users/" + uid).get("orgIds")->toArray(), docdb::Array{orgId});
}

TEST_F(CreateLeagueTest, ARefusedCreationIsTheErrorState) {
  // The controller passes the name on as it is, so a name of blanks reaches the callable and is
  // refused there.
  const auto state = create("   ");
  ASSERT_TRUE(state.hasError());
  EXPECT_EQ(platform::testing::errorCode(state.error()->exception), "invalid-argument");
}

TEST_F(CreateLeagueTest, TheWaitEndsOnTheListingAfterFiveSecondsOrOnAFailingDocument) {
  // The user's document has no orgIds yet, so this wait has to stay open.
  const auto listed = startWait("o9");
  EXPECT_FALSE(*listed);
  // Writing the document is enough to end the wait; the clock is not advanced.
  seed.user(uid, {{"displayName", "Ada"}, {"orgIds", docdb::Array{"o9"}}});
  harness.settle();
  EXPECT_TRUE(*listed);

  const auto timed = startWait("o1");
  // One millisecond short of the limit the wait must still be open, and the next one ends it. "o1"
  // is never listed, so nothing but time can do that.
  harness.advance(std::chrono::milliseconds(kLeagueMembershipWaitMs - 1));
  EXPECT_FALSE(*timed);
  harness.advance(std::chrono::milliseconds(1));
  EXPECT_TRUE(*timed);

  seed.user(uid, {{"displayName", "Ada"}, {"role", "overlord"}});  // an unknown role fails the read
  EXPECT_TRUE(*startWait("o2"));
  // With no one signed in the wait also ends at once, without the clock moving.
  harness.signOut();
  EXPECT_TRUE(*startWait("o3"));
}

}  // namespace
}  // namespace qv::leagues
