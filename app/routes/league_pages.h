#pragma once

#include "features/leagues/views/home/league_home_hooks.h"
#include "platform/router/route.h"

// The builders of the league pages, each passed through buildPage; the home
// gets the remembered league and surface from the app's state.
namespace qv::app {

// The remembered league and surface, and the sections built by other
// modules; My teams' league picker records its choice through them too.
leagues::LeagueHomeHooks leagueHomeHooks();
platform::router::PageBuilder leagueHomeRoutePage();
platform::router::PageBuilder createLeagueRoutePage();
platform::router::PageBuilder leagueToolsRoutePage();
platform::router::PageBuilder leagueDuesRollupRoutePage();
platform::router::PageBuilder leagueSettingsRoutePage();
platform::router::PageBuilder leagueScheduleRoutePage();
platform::router::PageBuilder leagueStandingsRoutePage();
platform::router::PageBuilder leagueGameResultRoutePage();
platform::router::PageBuilder leagueGameCreateRoutePage();
platform::router::PageBuilder leagueBracketRoutePage();
platform::router::PageBuilder leagueSeasonHistoryRoutePage();
platform::router::PageBuilder leagueNewSeasonRoutePage();
platform::router::PageBuilder leagueDivisionsRoutePage();
platform::router::PageBuilder leagueRosterTurnoverRoutePage();
platform::router::PageBuilder leagueAdminsRoutePage();
platform::router::PageBuilder leaguePendingInvitesRoutePage();
platform::router::PageBuilder leagueActivityLogRoutePage();
platform::router::PageBuilder joinOrganizationRoutePage();
// "/leagues/join": the code of a signed-out visitor kept in the pending invite.
platform::router::PageBuilder joinLeagueTeamRoutePage();
platform::router::PageBuilder moveTeamsIntoLeagueRoutePage();
platform::router::PageBuilder leagueAnnouncementsRoutePage();
platform::router::PageBuilder announcementEditorRoutePage();
platform::router::PageBuilder leagueMemberDirectoryRoutePage();
// Reachable signed out.
platform::router::PageBuilder publicLeagueRoutePage();

}  // namespace qv::app
