// Creating a team through the callable, and the wait for it in the user's
// document.
#include "features/teams/state/create_team_controller.h"

#include <gtest/gtest.h>

#include "features/teams/state/team_in_user_doc.h"
#include "features/teams/state/teams_client_fixture.h"
#include "platform/state/container.h"
#include "platform/testing/qt_printers.h"
#include "platform/testing/support/error_code.h"

namespace qv::teams {
namespace {

namespace docdb = platform::docdb;

using platform::testing::errorCode;

// Marks when the wait is over. The flag is shared because the test still reads it while this
// coroutine is suspended, and the other arguments are taken by value so that they live as long as
// the coroutine does.
platform::async::Task<> waitThenMark(TeamWaitServices services, QString teamId, std::shared_ptr<bool> ended) {
  co_await waitForTeamInUserDoc(std::move(services), std::move(teamId));
  *ended = true;
}

class CreateTeamTest : public testing::TeamsClientTest {
 protected:
  CreateTeamTest() { uid = signInWithTeams("ada"); }

  // Runs a creation to its end; the controller is kept listened meanwhile.
  platform::state::AsyncValue<std::optional<QString>> create(QString name, std::optional<QString> season,
                                                             TeamSport sport) {
    // The same subscription gives the final state once the creation has been awaited.
    const auto listened = harness.container().listen(createTeamProvider, [](const auto*, const auto&) {});
    auto controller = harness.container().read(createTeamProvider.notifier());
    harness.await(controller->createTeamWithWait(std::move(name), std::move(season), sport));
    return listened.read();
  }
  // Whether the wait for the team has ended after the event loop went idle.
  std::shared_ptr<bool> startWait(const QString& teamId) {
    auto ended = std::make_shared<bool>(false);
    // Spawned rather than awaited, since the wait may still be pending when this returns. The
    // caller keeps the pointer and can see the flag turn true after a later write or clock
    // advance.
    platform::async::spawn(waitThenMark(teamWaitServices(harness.container()), teamId, ended), "wait");
    harness.settle();
    return ended;
  }

  QString uid;
};

TEST_F(CreateTeamTest, CreatesTheTeamWithItsAdminAndSeasonAndLogsTheSport) {
  const auto state = create("Rovers", QString("Fall 2026"), TeamSport::flagFootball);
  // Two levels to check: whether the state holds a value at all, and whether that value holds an
  // id. The id is taken with a double dereference below, so both must pass first.
  ASSERT_TRUE(state.value() && *state.value()) << (state.hasError() ? state.error()->message().toStdString() : "");
  const QString teamId = **state.value();
  const auto team = seed.get("teams/" + teamId);
  EXPECT_EQ(team.get("name")->toString(), "Rovers");
  EXPECT_EQ(team.get("sport")->toString(), "flagFootball");
  ASSERT_NE(team.get("currentSeasonId"), nullptr);
  EXPECT_EQ(seed.get("teams/" + teamId + "/seasons/" + team.get("currentSeasonId")->toString()).get("name")->toString(),
            "Fall 2026");
  EXPECT_EQ(seed.get("teams/" + teamId + "/members/" + uid).get("role")->toString(), "admin");
  // Compared as a whole array, so the new team must be the user's only one.
  EXPECT_EQ(seed.get("users/" + uid).get("teamIds")->toArray(), docdb::Array{teamId});
  EXPECT_EQ(analyticsEvents(), QStringList{"create_team sport=flagFootball"});
}

TEST_F(CreateTeamTest, WithoutAFirstSeasonNoneRuns) {
  const auto state = create("Rovers", std::nullopt, TeamSport::soccer);
  ASSERT_TRUE(state.value() && *state.value());
  // The snapshot owns the value read from it, so it is kept while the value is checked.
  const docdb::DocumentSnapshot team = seed.get("teams/" + **state.value());
  const docdb::Value* season = team.get("currentSeasonId");
  // A missing key and a stored null both mean that no season runs.
  EXPECT_TRUE(!season || season->isNull());
}

TEST_F(CreateTeamTest, AFailedCreationIsTheErrorAndLogsNothing) {
  // The empty name makes the callable refuse the creation with invalid-argument, and the event
  // must not be logged then.
  const auto state = create("", std::nullopt, TeamSport::soccer);
  ASSERT_TRUE(state.hasError());
  EXPECT_EQ(errorCode(state.error()->exception), "invalid-argument");
  EXPECT_TRUE(analyticsEvents().isEmpty());
}

TEST_F(CreateTeamTest, TheWaitEndsWhenTheUserDocumentListsTheTeam) {
  seed.user(uid, {{"displayName", "ada"}, {"teamIds", docdb::Array{"t9"}}});
  // The team is listed before the wait begins, so it ends without the clock being advanced.
  EXPECT_TRUE(*startWait("t9"));

  const auto later = startWait("t1");
  EXPECT_FALSE(*later);
  // The document now gains t1 while the second wait is pending; settling lets the change reach it.
  seed.user(uid, {{"displayName", "ada"}, {"teamIds", docdb::Array{"t9", "t1"}}});
  harness.settle();
  EXPECT_TRUE(*later);
}

TEST_F(CreateTeamTest, TheWaitGivesUpAfterFiveSeconds) {
  const auto ended = startWait("t1");
  // Stops one millisecond short of the limit and then steps onto it, which pins the timeout to
  // exactly kTeamInUserDocWaitMs.
  harness.advance(std::chrono::milliseconds(kTeamInUserDocWaitMs - 1));
  EXPECT_FALSE(*ended);
  harness.advance(std::chrono::milliseconds(1));
  EXPECT_TRUE(*ended);
}

TEST_F(CreateTeamTest, AFailingUserDocumentEndsTheWaitWithAWarning) {
  // A role the app does not know fails the document's read.
  seed.user(uid, {{"displayName", "ada"}, {"role", "overlord"}});
  const auto ended = startWait("t1");
  // The flag is set after the co_await, so true also shows that the failure was not thrown out of
  // the wait.
  EXPECT_TRUE(*ended);
  EXPECT_TRUE(warnings().contains("The user document failed while waiting for a new team"));
}

TEST_F(CreateTeamTest, SignedOutTheWaitEndsAtOnce) {
  harness.signOut();
  // The fixture signed a user in, so this signs out first; the wait must then end without any
  // clock advance.
  EXPECT_TRUE(*startWait("t1"));
}

}  // namespace
}  // namespace qv::teams
