#pragma once

#include <QString>
#include <QWidget>

#include "features/leagues/views/home/league_home_hooks.h"
#include "platform/router/route.h"

// The builders of the league pages this feature builds, each over the
// route's `orgId`.
namespace qv::leagues {

platform::router::PageBuilder leagueHomePage(LeagueHomeHooks hooks);
platform::router::PageBuilder leagueToolsPage();
platform::router::PageBuilder leagueDuesRollupPage();
platform::router::PageBuilder leagueSchedulePage();
// With the optional query parameter seasonId.
platform::router::PageBuilder leagueStandingsPage();
// Over the route's orgId and gameId.
platform::router::PageBuilder leagueGameResultPage();
platform::router::PageBuilder leagueGameCreatePage();
// Over the route's orgId and bracketId.
platform::router::PageBuilder leagueBracketPage();
platform::router::PageBuilder leagueSeasonHistoryPage();
platform::router::PageBuilder leagueNewSeasonPage();
platform::router::PageBuilder leagueDivisionsPage();
// Over the route's orgId and teamId.
platform::router::PageBuilder leagueRosterTurnoverPage();
// "League settings" with a back arrow over the settings gate.
platform::router::PageBuilder leagueSettingsPage();

// The settings gate over the league's settings hub, embedded in the home
// or on its own page.
QWidget* leagueSettingsGate(const QString& orgId, bool embedded);

}  // namespace qv::leagues
