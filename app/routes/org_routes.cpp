/*
 * Puts together the league part of the route table, pairing each path pattern and route name with
 * a builder, mostly from the league pages. The parameter names in a pattern are a contract with
 * the builder: importTeamsPage reads "orgId" and importPlayersPage reads "teamId", so a renamed
 * placeholder has to change in both places. Route names are used for navigation as well:
 * importTeamsPage goes to "league" by name with an orgId, so that name and its parameter have to
 * stay in step with it.
 */
#include "app/routes/league_pages.h"
#include "app/routes/page_route.h"
#include "app/routes/route_lists.h"
#include "app/routes/team_pages.h"

namespace qv::app {
namespace {

using platform::router::Route;

}  // namespace

// The literal paths under "/organizations/" come before
// "/organizations/:orgId", so that none is taken for a league id.
std::vector<Route> orgRoutes() {
  // With the pattern first, "/organizations/join" would open the league home with the orgId
  // "join", so a new literal path directly under "/organizations/" belongs in the opening group.
  // Calling the builder functions here creates no page; each only returns the builder the router
  // calls later. The player import route sits under "/teams/" and carries a teamId, not an orgId.
  return {
      pageRoute("/organizations/create", "create-organization", createLeagueRoutePage()),
      pageRoute("/organizations/migrate", "migrate-teams-to-league", moveTeamsIntoLeagueRoutePage()),
      pageRoute("/organizations/join", "join-organization", joinOrganizationRoutePage()),
      pageRoute("/leagues/join", "join-league-team", joinLeagueTeamRoutePage()),
      pageRoute("/organizations/:orgId", "league", leagueHomeRoutePage()),
      pageRoute("/organizations/:orgId/tools", "league-tools", leagueToolsRoutePage()),
      pageRoute("/organizations/:orgId/payments", "org-payments-rollup", leagueDuesRollupRoutePage()),
      pageRoute("/organizations/:orgId/members", "org-member-directory", leagueMemberDirectoryRoutePage()),
      pageRoute("/organizations/:orgId/admins", "org-admins", leagueAdminsRoutePage()),
      pageRoute("/organizations/:orgId/settings", "org-settings", leagueSettingsRoutePage()),
      pageRoute("/organizations/:orgId/announcements", "org-announcements", leagueAnnouncementsRoutePage()),
      pageRoute("/organizations/:orgId/announcements/new", "org-announce", announcementEditorRoutePage()),
      pageRoute("/organizations/:orgId/import", "org-import-teams", importTeamsPage()),
      pageRoute("/organizations/:orgId/schedule", "league-schedule", leagueScheduleRoutePage()),
      pageRoute("/organizations/:orgId/schedule/new", "league-game-create", leagueGameCreateRoutePage()),
      pageRoute("/organizations/:orgId/schedule/:gameId/result", "league-game-result", leagueGameResultRoutePage()),
      pageRoute("/organizations/:orgId/standings", "org-standings", leagueStandingsRoutePage()),
      pageRoute("/organizations/:orgId/activity", "org-audit-log", leagueActivityLogRoutePage()),
      pageRoute("/organizations/:orgId/seasons", "org-season-history", leagueSeasonHistoryRoutePage()),
      pageRoute("/organizations/:orgId/divisions", "org-divisions", leagueDivisionsRoutePage()),
      pageRoute("/organizations/:orgId/invites", "org-pending-invites", leaguePendingInvitesRoutePage()),
      pageRoute("/organizations/:orgId/brackets/:bracketId", "org-bracket", leagueBracketRoutePage()),
      pageRoute("/organizations/:orgId/seasons/new", "org-new-season", leagueNewSeasonRoutePage()),
      pageRoute("/organizations/:orgId/teams/:teamId/turnover", "org-roster-turnover", leagueRosterTurnoverRoutePage()),
      Route{.path = QStringLiteral("/teams/:teamId/import-players"),
            .name = QStringLiteral("org-import-players"),
            .builder = importPlayersPage()},
      pageRoute("/l/:shareId", "org-public", publicLeagueRoutePage()),
  };
}

}  // namespace qv::app
