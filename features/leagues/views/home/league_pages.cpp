#include "features/leagues/views/home/league_pages.h"

#include <memory>

#include "features/leagues/views/dues_rollup/league_dues_rollup_screen.h"
#include "features/leagues/views/home/league_home_screen.h"
#include "features/leagues/views/home/league_tools_screen.h"

namespace qv::leagues {

namespace {

namespace router = platform::router;

QString orgIdOf(const router::RouteState& state) { return state.pathParameter(QStringLiteral("orgId")); }

}  // namespace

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

}  // namespace qv::leagues
