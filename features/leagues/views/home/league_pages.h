#pragma once

#include "features/leagues/views/home/league_home_hooks.h"
#include "platform/router/route.h"

// The builders of the league pages this feature builds, each over the
// route's `orgId`.
namespace qv::leagues {

platform::router::PageBuilder leagueHomePage(LeagueHomeHooks hooks);
platform::router::PageBuilder leagueToolsPage();
platform::router::PageBuilder leagueDuesRollupPage();

}  // namespace qv::leagues
