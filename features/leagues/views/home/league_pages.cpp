/*
 * Turns league routes into screens. The page functions build no widgets themselves; they return a
 * callable that takes a RouteState, pulls the ids it needs out of that state and hands back a Page
 * owning a freshly made widget. No screen is kept between calls, so two visits to one route get
 * two separate widgets. Settings is the exception in shape: its page is assembled here from an app
 * bar and a gate widget, and the gate can also be obtained on its own for placing inside another
 * view.
 */
#include "features/leagues/views/home/league_pages.h"

#include <memory>

#include <QVBoxLayout>

#include "core/ui/layout/themed_text.h"
#include "features/leagues/views/brackets/bracket_screen.h"
#include "features/leagues/views/divisions/divisions_screen.h"
#include "features/leagues/views/dues_rollup/league_dues_rollup_screen.h"
#include "features/leagues/views/home/league_home_screen.h"
#include "features/leagues/views/home/league_settings_gate.h"
#include "features/leagues/views/home/league_tools_screen.h"
#include "features/leagues/views/league_view_parts.h"
#include "features/leagues/views/results/league_game_result_screen.h"
#include "features/leagues/views/schedule/league_game_create_screen.h"
#include "features/leagues/views/schedule/league_schedule_screen.h"
#include "features/leagues/views/seasons/new_league_season_screen.h"
#include "features/leagues/views/seasons/season_history_screen.h"
#include "features/leagues/views/settings/league_settings_screen.h"
#include "features/leagues/views/standings/league_standings_screen.h"
#include "features/leagues/views/turnover/roster_turnover_screen.h"

namespace qv::leagues {

namespace {

namespace router = platform::router;

// The key has to match the parameter name in the route pattern exactly, since every page below
// gets its organisation id through this lookup.
QString orgIdOf(const router::RouteState& state) { return state.pathParameter(QStringLiteral("orgId")); }

}  // namespace

// The hooks are moved into the closure, so they live as long as the builder does and are supplied
// again to each screen it makes.
router::PageBuilder leagueHomePage(LeagueHomeHooks hooks) {
  return [hooks = std::move(hooks)](const router::RouteState& state) {
    return router::Page{.widget = std::make_unique<LeagueHomeScreen>(orgIdOf(state), hooks)};
  };
}

router::PageBuilder leagueToolsPage() {
  return [](const router::RouteState& state) {
    return router::Page{.widget = std::make_unique<LeagueToolsScreen>(orgIdOf(state))};
  };
}

router::PageBuilder leagueDuesRollupPage() {
  return [](const router::RouteState& state) {
    return router::Page{.widget = std::make_unique<LeagueDuesRollupScreen>(orgIdOf(state), false)};
  };
}

router::PageBuilder leagueSchedulePage() {
  return [](const router::RouteState& state) {
    return router::Page{.widget = std::make_unique<LeagueScheduleScreen>(orgIdOf(state), false)};
  };
}

// The season arrives as a query parameter, not as part of the path: orgId 7 with ?seasonId=3 gives
// the screen "7", false and "3".
router::PageBuilder leagueStandingsPage() {
  return [](const router::RouteState& state) {
    return router::Page{.widget = std::make_unique<LeagueStandingsScreen>(
                            orgIdOf(state), false, state.queryParameter(QStringLiteral("seasonId")))};
  };
}

router::PageBuilder leagueGameResultPage() {
  return [](const router::RouteState& state) {
    return router::Page{.widget = std::make_unique<LeagueGameResultScreen>(
                            orgIdOf(state), state.pathParameter(QStringLiteral("gameId")))};
  };
}

router::PageBuilder leagueGameCreatePage() {
  return [](const router::RouteState& state) {
    return router::Page{.widget = std::make_unique<LeagueGameCreateScreen>(orgIdOf(state))};
  };
}

router::PageBuilder leagueBracketPage() {
  return [](const router::RouteState& state) {
    return router::Page{
        .widget = std::make_unique<BracketScreen>(orgIdOf(state), state.pathParameter(QStringLiteral("bracketId")))};
  };
}

router::PageBuilder leagueSeasonHistoryPage() {
  return [](const router::RouteState& state) {
    return router::Page{.widget = std::make_unique<SeasonHistoryScreen>(orgIdOf(state), false)};
  };
}

router::PageBuilder leagueNewSeasonPage() {
  return [](const router::RouteState& state) {
    return router::Page{.widget = std::make_unique<NewLeagueSeasonScreen>(orgIdOf(state))};
  };
}

router::PageBuilder leagueDivisionsPage() {
  return [](const router::RouteState& state) {
    return router::Page{.widget = std::make_unique<DivisionsScreen>(orgIdOf(state), false)};
  };
}

router::PageBuilder leagueRosterTurnoverPage() {
  return [](const router::RouteState& state) {
    return router::Page{.widget = std::make_unique<RosterTurnoverScreen>(
                            orgIdOf(state), state.pathParameter(QStringLiteral("teamId")))};
  };
}

// Returns a widget with no parent, so the caller must put it in a layout or otherwise take
// ownership. The flag is captured by value because the gate may call the factory after this
// function has returned.
QWidget* leagueSettingsGate(const QString& orgId, bool embedded) {
  return new LeagueSettingsGate(
      orgId, [embedded](const QString& id, bool owner) { return new LeagueSettingsScreen(id, owner, embedded); });
}

router::PageBuilder leagueSettingsPage() {
  return [](const router::RouteState& state) {
    auto page = std::make_unique<QWidget>();
    // Taken before the page is moved out below. Moving the unique_ptr transfers ownership but
    // leaves the widget at the same address, so the back callback's pointer still refers to this
    // page.
    QWidget* self = page.get();
    auto* layout = new QVBoxLayout(page.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(leagueAppBar(leagueText(QStringLiteral("League settings"), {.size = 17, .weight = 700}), {},
                                   [self] { popLeaguePage(self); }));
    // Adding the gate to the layout makes the page its parent, which settles its ownership.
    // Stretch 1 gives it the spare height, while the bar above has stretch 0.
    layout->addWidget(leagueSettingsGate(orgIdOf(state), false), 1);
    return router::Page{.widget = std::move(page)};
  };
}

}  // namespace qv::leagues
