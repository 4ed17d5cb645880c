// The demo banners on a test router over a real demo league: "Exit demo"
// ending it once and going to My teams, a refusal keeping the user where
// they are, and the team strip showing only for a team that is a demo.
#include <gtest/gtest.h>

#include <QVBoxLayout>

#include "backend/leagues/leagues_server.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/layout/themed_text.h"
#include "features/accounts/state/clock_time.h"
#include "features/leagues/views/demo/demo_league_banner.h"
#include "features/leagues/views/demo/exit_demo_button.h"
#include "features/leagues/views/demo/team_demo_banner.h"
#include "features/teams/state/teams_screen_fixture.h"
#include "platform/functions/functions.h"
#include "platform/testing/input/real_input.h"

namespace qv::leagues {
namespace {

namespace docdb = platform::docdb;
using teams::testing::labelledRoute;

// Signs a user in and starts a router with two pages: "/teams", where a finished exit should land,
// and "/here", which hosts whatever widget the test last passed to show().
class DemoBannersTest : public teams::testing::TeamsScreenTest {
 protected:
  DemoBannersTest() : TeamsScreenTest({&backend::leagues::installLeaguesServer}) {
    uid = signInWithTeams("ada");
    // Calls build() when the page is made, so build must be set before "/here" is opened; an empty
    // std::function would throw.
    platform::router::PageBuilder shown = [this](const platform::router::RouteState&) {
      auto page = std::make_unique<QWidget>();
      auto* layout = new QVBoxLayout(page.get());
      layout->addWidget(build());
      // Takes up the spare height, so the widget under test is not stretched and its height can be
      // checked.
      layout->addStretch(1);
      return platform::router::Page{.widget = std::move(page)};
    };
    startRouter({labelledRoute("/teams", "teams"), {.path = "/here", .name = "here", .builder = shown}});
  }
  QString startDemo() {
    const QVariantMap answer =
        harness.await(harness.functions().httpsCallable("createDemoLeague").call({{"sport", "hockey"}}));
    return answer.value("orgId").toString();
  }
  // Sets the builder first and navigates second, because the page calls it while being built.
  void show(std::function<QWidget*()> what) {
    build = std::move(what);
    go("/here");
  }
  // Looked up afresh on each call, so it follows the current page; the result is null if that page
  // has no exit button.
  ExitDemoButton* exitButton() const { return page()->findChild<ExitDemoButton*>(); }
  void tapExit() {
    platform::testing::click(exitButton()->button());
    harness.settle();
  }
  // Asks the document store itself, so a test can tell what was really deleted or kept apart from
  // what the screen shows.
  bool exists(const QString& path) { return harness.await(harness.trusted().doc(path).get()).exists(); }

  QString uid;
  std::function<QWidget*()> build;
};

TEST_F(DemoBannersTest, ExitDemoEndsTheDemoOnceAndGoesToMyTeams) {
  const QString orgId = startDemo();
  const core::DateTime now = accounts::nowOn(harness.clock());
  // 90 minutes is one and a half hours, and the sentence checked below says "1 hour": the
  // remaining time is expected in whole hours, rounded down.
  show([&] { return new DemoLeagueBanner(orgId, now.addSeconds(90 * 60), false); });
  auto* banner = page()->findChild<DemoLeagueBanner*>();
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->sentence()->text(), DemoLeagueBanner::kSentence + "It clears itself out in 1 hour.");

  // Holding the call keeps the exit in progress, which leaves time to check the busy label and to
  // tap again.
  harness.holdCalls("exitDemoLeague");
  tapExit();
  EXPECT_EQ(exitButton()->button()->label(), "Leaving the demo…");
  tapExit();
  EXPECT_EQ(harness.heldCalls("exitDemoLeague"), 1) << "the second tap does nothing";
  harness.releaseCalls("exitDemoLeague");

  EXPECT_EQ(location(), "/teams");
  // With nothing to go back to, the user cannot return to the page of a league that has ended.
  EXPECT_FALSE(router->canPop());
  EXPECT_FALSE(exists("organizations/" + orgId));
  EXPECT_TRUE(snackbar().isEmpty());
}

TEST_F(DemoBannersTest, ARefusedExitIsShownAndTheUserStays) {
  // The user created and owns this league but it carries no demo flag, so ownership alone must not
  // be enough to end it.
  seed.set("organizations/o1",
           {{"name", "Metro"}, {"createdBy", uid}, {"ownerUid", uid}, {"createdAt", docdb::Timestamp{1000, 0}}});
  show([] { return new ExitDemoButton("o1"); });
  tapExit();
  EXPECT_EQ(location(), "/here");
  EXPECT_EQ(snackbar(), "This isn't a demo league, so it can't be exited this way.");
  // After the refusal the button is back at its idle label with an action, so the user can press
  // it again.
  EXPECT_EQ(exitButton()->button()->label(), "Exit demo");
  EXPECT_TRUE(exitButton()->button()->hasAction());
  EXPECT_TRUE(exists("organizations/o1"));
}

// Belonging to a demo league is not enough: t1 has the league's orgId and still shows nothing,
// while t2 also has the demo flag. The user is only a player on t2, so the strip does not depend
// on being an admin.
TEST_F(DemoBannersTest, OnlyATeamThatIsItselfADemoShowsTheStrip) {
  const QString orgId = startDemo();
  // A team of the demo league whose own flag is false, and a demo team.
  seed.team("t1", {{"name", "Otters"}, {"orgId", orgId}});
  seed.member("t1", uid, "admin");
  seed.team("t2", {{"name", "Hawks"}, {"orgId", orgId}, {"demo", true}});
  seed.member("t2", uid, "player");
  show([] { return new TeamDemoBanner("t1"); });
  auto* strip = page()->findChild<TeamDemoBanner*>();
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(strip->shownOrgId(), std::nullopt);
  EXPECT_EQ(strip->height(), 0) << "no space for a team that is not a demo";

  // Switches the team on the same widget, so the strip has to grow from zero height in place.
  strip->setTeamId("t2");
  harness.settle();
  EXPECT_EQ(strip->shownOrgId(), orgId);
  ASSERT_NE(strip->exitButton(), nullptr);
  EXPECT_GT(strip->height(), 0);
  // The strip uses a lower button than the league banner, which asks for 40.
  EXPECT_EQ(strip->exitButton()->button()->options().height, 34);
}

}  // namespace
}  // namespace qv::leagues
