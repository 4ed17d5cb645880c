// The team and schedule reads through the client's own session, under the
// accounts' and the teams' access rules.
#include <gtest/gtest.h>

#include "backend/accounts/accounts_server.h"
#include "backend/teams/teams_server.h"
#include "core/log/app_logger.h"
#include "core/services/logger_provider.h"
#include "core/services/service_providers.h"
#include "features/schedule/data/schedule_fixture.h"
#include "features/schedule/state/rsvp_controller.h"
#include "features/teams/data/team_repository.h"
#include "features/teams/state/my_teams/my_teams_providers.h"
#include "features/teams/state/team_providers.h"
#include "platform/messaging/testing/fake_messaging_client.h"
#include "platform/state/container.h"
#include "platform/testing/support/error_code.h"

namespace qv::teams {
namespace {

namespace docdb = platform::docdb;
using platform::testing::errorCode;

// One user with two roles: ada is a player on t1 and a coach on t2, so a test can compare what
// each role may read without switching sessions. Only t1 has a season and an event.
class ClientSessionTest : public ::testing::Test {
 protected:
  ClientSessionTest() {
    // The uid comes first, since the user and member documents below are keyed by it.
    ada = harness.signIn("ada");
    seed.user(ada, {{"teamIds", docdb::Array{"t1", "t2"}}});
    seed.team("t1", {{"name", "Hawks"}, {"currentSeasonId", "s1"}});
    seed.team("t2", {{"name", "Owls"}});
    seed.member("t1", ada, "player");
    seed.member("t2", ada, "coach");
    seed.season("t1", "s1", 1);
    seed.event("t1", "s1", "e1", seed.today(10, 1), "game");
  }
  template <class P>
  auto keep(const P& provider) {
    // The handle keeps the provider listened to; tests hold it while the harness settles and then
    // read the state from it.
    return harness.container().listen(provider, [](const auto*, const auto&) {});
  }

  // Declared before the harness, which is given its address: members are destroyed in reverse
  // order, so the client outlives its user. The seeds come after the harness for the same reason.
  platform::messaging::FakeMessagingClient push;
  platform::testing::FeatureHarness harness{
      {.serverFeatures = {&backend::accounts::installAccountsServer, &backend::teams::installTeamsServer},
       .overrides = {
           core::firebaseMessagingProvider.overrideWithValue(static_cast<platform::messaging::MessagingClient*>(&push)),
           core::inAppLoggerProvider.overrideWithValue(&core::AppLogger::instance())}}};
  schedule::testing::EventSeeds seed{harness};
  QString ada;
};

TEST_F(ClientSessionTest, AMembersTeamsAndSummariesRead) {
  const auto summaries = keep(myTeamSummariesProvider);
  harness.settle();
  // On failure the stored error is printed, which shows a refused read by its message instead of a
  // bare missing value.
  ASSERT_TRUE(summaries.read().value()) << summaries.read().error()->message().toStdString();
  const std::vector<TeamSummary> shown = *summaries.read().value();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].team.name, QStringLiteral("Hawks"));
  // The event seeded for today in t1's current season is its next one.
  EXPECT_EQ(shown[0].nextEvent->id, QStringLiteral("e1"));
  // Only ada was seeded as a member of t1.
  EXPECT_EQ(shown[0].memberCount, 1);
  EXPECT_EQ(shown[1].role, TeamRole::coach);
}

// The same session asks for both teams, so the different answers come from the role on each team,
// not from the user.
TEST_F(ClientSessionTest, InvitesAreForStaffOnly) {
  const auto asPlayer = keep(teamPendingInvitesProvider("t1"));
  const auto asCoach = keep(teamPendingInvitesProvider("t2"));
  harness.settle();
  ASSERT_TRUE(asPlayer.read().hasError());
  EXPECT_EQ(errorCode(asPlayer.read().error()->exception), QStringLiteral("permission-denied"));
  EXPECT_TRUE(asCoach.read().value());
}

TEST_F(ClientSessionTest, AnOutsidersReadsAreRefused) {
  // Replaces ada's session; eve has no member document on either team.
  harness.signIn("eve");
  const auto team = keep(teamProvider("t1"));
  const auto roster = keep(currentRosterProvider("t1"));
  harness.settle();
  EXPECT_EQ(errorCode(team.read().error()->exception), QStringLiteral("permission-denied"));
  EXPECT_TRUE(roster.read().hasError());
}

TEST_F(ClientSessionTest, AMemberMarksTheirOwnAreasAndAnswersForThemselves) {
  harness.await(TeamRepository(harness.database()).markAreaRead("t1", ada, "chat"));
  // The whole map is compared, so marking one area must not write the others.
  EXPECT_EQ(seed.get("teams/t1/unread/" + ada).data(), (docdb::Map{{"chat", false}}));
  // The same call also stamps the time of reading on the member document.
  EXPECT_EQ(seed.get("teams/t1/members/" + ada).data().count(QStringLiteral("chatLastReadAt")), 1u);

  // Held so that the controller and its state stay in use while the answer is being saved.
  const auto state = keep(schedule::rsvpProvider);
  const schedule::TeamEvent event{.id = "e1", .title = "e1"};
  auto controller = harness.container().read(schedule::rsvpProvider.notifier());
  harness.await(controller->setRsvp(event, "s1", schedule::RsvpStatus::maybe, "t1"));
  EXPECT_TRUE(state.read().hasValue());
  // setRsvp was given no uid, so finding the answer under ada's shows that it was stored for the
  // signed-in user.
  EXPECT_TRUE(seed.get("teams/t1/seasons/s1/events/e1/rsvps/" + ada).exists());
}

}  // namespace
}  // namespace qv::teams
