// The team pages' top bar and settings button on a test router: the title
// opens the switch-team sheet at the same tab, only on a route with a team.
#include <gtest/gtest.h>

#include <QLabel>
#include <QVBoxLayout>

#include "core/ui/controls/pav_tag.h"
#include "core/ui/layout/pav_hover_row.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/sheets/sheet_host.h"
#include "features/teams/state/teams_screen_fixture.h"
#include "features/teams/views/common/team_settings_button.h"
#include "features/teams/views/common/team_title_bar.h"
#include "features/teams/views/shell/team_pick_row.h"
#include "platform/testing/input/real_input.h"
#include "platform/testing/qt_printers.h"

namespace qv::teams {
namespace {

namespace router = platform::router;

// A page that is only the bar, as a team page's narrow top.
router::Route barRoute(const QString& path, const QString& name, bool manager) {
  // The manager flag is fixed when the route is made, while the team id comes from the path at
  // each build. The settings button needs a team id, so it is left out on a route without one.
  router::PageBuilder builder = [manager](const router::RouteState& state) {
    auto page = std::make_unique<QWidget>();
    auto* column = new QVBoxLayout(page.get());
    std::vector<QWidget*> actions;
    if (!state.pathParameter("teamId").isEmpty())
      actions.push_back(new TeamSettingsButton(state.pathParameter("teamId")));
    column->addWidget(new TeamTitleBar("Rovers", manager, std::move(actions)));
    column->addStretch();
    return router::Page{.widget = std::move(page)};
  };
  return {.path = path, .name = name, .builder = std::move(builder)};
}

// Signs in one user who coaches t1 and plays in t2, and starts a router with a named team route, a
// team route without a name and a route without a team.
class TeamTitleBarTest : public testing::TeamsScreenTest {
 protected:
  TeamTitleBarTest() {
    const QString uid = signInWithTeams("ada", {"t1", "t2"});
    seed.team("t1", {{"name", "Rovers"}});
    seed.team("t2", {{"name", "Comets"}});
    seed.member("t1", uid, "coach");
    seed.member("t2", uid, "player");
    // The "Manager" tag follows the flag given here and not the seeded roles. The roster and
    // settings routes are only places to arrive at.
    startRouter({barRoute("/teams/:teamId/schedule", "schedule", true), barRoute("/teams/:teamId/x", "", false),
                 barRoute("/plain", "plain", false), testing::labelledRoute("/teams/:teamId/roster", "roster"),
                 testing::labelledRoute("/teams/:teamId/settings", "team-settings-hub")});
  }
  TeamTitleBar* bar() const { return shown<TeamTitleBar>(); }
  core::ui::SheetHost* sheet() const { return core::ui::SheetHost::topmost(&harness.root()); }
  // Settles after the click, so that a sheet opened by the tap is there when the test looks for
  // it.
  void tapTitle() {
    platform::testing::click(bar()->titleButton());
    harness.settle();
  }
};

// Picking t2 from t1's schedule must close the sheet and land on t2's schedule, which shows that
// the route's name is carried over as the tab. The second half repeats the switch from the
// nameless route.
TEST_F(TeamTitleBarTest, TheTitleSwitchesTeamsAtTheSameTab) {
  go("/teams/t1/schedule");
  ASSERT_NE(bar(), nullptr);
  EXPECT_EQ(bar()->title()->text(), "Rovers");
  ASSERT_NE(bar()->managerTag(), nullptr);
  EXPECT_EQ(bar()->managerTag()->shownText(), "MANAGER");
  EXPECT_TRUE(bar()->isSwitcher());

  tapTitle();
  ASSERT_NE(sheet(), nullptr);
  auto* current = sheet()->content()->findChild<TeamPickRow*>("switch_team_row_t1");
  ASSERT_NE(current, nullptr);
  // The row of the team in the route is marked as current, so the sheet did receive the route's
  // team id.
  EXPECT_TRUE(current->isCurrent());
  platform::testing::click(sheet()->content()->findChild<TeamPickRow*>("switch_team_row_t2"));
  harness.settle();
  EXPECT_EQ(sheet(), nullptr);
  EXPECT_EQ(location(), "/teams/t2/schedule");

  // A route without a name switches to the other team's roster.
  go("/teams/t1/x");
  // This route was made with the manager flag off, so the bar has no tag at all.
  EXPECT_EQ(bar()->managerTag(), nullptr);
  tapTitle();
  platform::testing::click(sheet()->content()->findChild<TeamPickRow*>("switch_team_row_t2"));
  harness.settle();
  EXPECT_EQ(location(), "/teams/t2/roster");
}

// The path has no teamId parameter, so the title still takes the tap but openSwitcher returns
// before it shows a sheet.
TEST_F(TeamTitleBarTest, WithoutATeamTheTitleIsNoSwitcher) {
  go("/plain");
  ASSERT_NE(bar(), nullptr);
  EXPECT_FALSE(bar()->isSwitcher());
  tapTitle();
  EXPECT_EQ(sheet(), nullptr);
  EXPECT_EQ(location(), "/plain");
}

// The path shows that the button passed its team id on, and the route name that it went to the
// hub's own route.
TEST_F(TeamTitleBarTest, TheSettingsButtonPushesTheTeamsSettingsHub) {
  go("/teams/t1/schedule");
  auto* button = page()->findChild<TeamSettingsButton*>();
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->toolTip(), "Settings");
  platform::testing::click(button);
  harness.settle();
  EXPECT_EQ(location(), "/teams/t1/settings");
  EXPECT_EQ(router->routeName(), "team-settings-hub");
}

}  // namespace
}  // namespace qv::teams
