/*
 * Joins the league feature's page builders to the app. Each function calls the feature's own
 * builder factory and hands the result to throughBuildPage, so the route tables get a builder
 * whose pages pass through the app's common step. These functions run when a route table is put
 * together, while the widgets are made later, when the router calls the builder. Two pages need
 * more: the home page gets hooks onto the app's remembered state, and the team join page gets the
 * pending invite hooks shared with the team pages.
 */
#include "app/routes/league_pages.h"

#include "app/routes/build_page.h"
#include "app/routes/team_pages.h"
#include "app/state/last_viewed_providers.h"
#include "features/leagues/views/admins/admins_pages.h"
#include "features/leagues/views/announcements/announcements_pages.h"
#include "features/leagues/views/create/create_league_screen.h"
#include "features/leagues/views/home/league_pages.h"
#include "features/leagues/views/home/league_sections.h"
#include "features/leagues/views/members/members_pages.h"
#include "features/leagues/views/public_view/public_view_pages.h"
#include "features/leagues/views/team_links/join_league_team_screen.h"
#include "features/leagues/views/team_links/move_teams_screen.h"
#include "platform/state/container.h"

namespace qv::app {

namespace router = platform::router;

// The hooks let the league feature use app state and other modules without including them. No
// lambda captures anything: the container comes in with each call, so one set of hooks serves
// whichever container the caller works in.
leagues::LeagueHomeHooks leagueHomeHooks() {
  // Designated initialisers have to follow the order in which the struct declares its members, so
  // a new hook goes in at its declared place or this does not compile.
  return {.lastViewedLeague =
              [](platform::state::Container& container) { return container.read(lastViewedLeagueProvider); },
          .saveLastViewedLeague =
              [](platform::state::Container& container, const QString& orgId) {
                // Writes go through the provider's notifier, while the hook above reads the
                // provider's value; both use lastViewedLeagueProvider, so what is saved here is
                // what is read there.
                container.read(lastViewedLeagueProvider.notifier())->saveLastViewedLeague(orgId);
              },
          .saveLeagueSurface =
              [](platform::state::Container& container) {
                // The surface is kept as one flag, whether the last view was a team, so a league
                // is recorded as false.
                container.read(lastViewedWasTeamProvider.notifier())->saveLastViewedSurface(false);
              },
          .sectionPage = [](leagues::LeagueSection section, const QString& orgId) -> QWidget* {
            // The first module to return a widget wins. Each of the first two has to return null
            // for a section it does not build, or the ones after it are never asked. The last
            // answer is returned as it is, so a null from it reaches the caller.
            if (QWidget* built = leagues::adminSectionBody(section, orgId)) return built;
            if (QWidget* built = leagues::announcementsSectionBody(section, orgId)) return built;
            return leagues::memberDirectorySectionBody(section, orgId);
          }};
}

// The hooks are made once here and handed to the builder; they hold no state, so nothing goes
// stale between visits.
router::PageBuilder leagueHomeRoutePage() { return throughBuildPage(leagues::leagueHomePage(leagueHomeHooks())); }
router::PageBuilder createLeagueRoutePage() { return throughBuildPage(leagues::createLeaguePage()); }
router::PageBuilder leagueToolsRoutePage() { return throughBuildPage(leagues::leagueToolsPage()); }
router::PageBuilder leagueSettingsRoutePage() { return throughBuildPage(leagues::leagueSettingsPage()); }
router::PageBuilder leagueScheduleRoutePage() { return throughBuildPage(leagues::leagueSchedulePage()); }
router::PageBuilder leagueStandingsRoutePage() { return throughBuildPage(leagues::leagueStandingsPage()); }
router::PageBuilder leagueGameResultRoutePage() { return throughBuildPage(leagues::leagueGameResultPage()); }
router::PageBuilder leagueGameCreateRoutePage() { return throughBuildPage(leagues::leagueGameCreatePage()); }
router::PageBuilder leagueBracketRoutePage() { return throughBuildPage(leagues::leagueBracketPage()); }
router::PageBuilder leagueSeasonHistoryRoutePage() { return throughBuildPage(leagues::leagueSeasonHistoryPage()); }
router::PageBuilder leagueNewSeasonRoutePage() { return throughBuildPage(leagues::leagueNewSeasonPage()); }
router::PageBuilder leagueDivisionsRoutePage() { return throughBuildPage(leagues::leagueDivisionsPage()); }
router::PageBuilder leagueRosterTurnoverRoutePage() { return throughBuildPage(leagues::leagueRosterTurnoverPage()); }
router::PageBuilder leagueAdminsRoutePage() { return throughBuildPage(leagues::leagueAdminsPage()); }
router::PageBuilder leaguePendingInvitesRoutePage() { return throughBuildPage(leagues::leaguePendingInvitesPage()); }
router::PageBuilder leagueActivityLogRoutePage() { return throughBuildPage(leagues::leagueActivityLogPage()); }
router::PageBuilder joinOrganizationRoutePage() { return throughBuildPage(leagues::joinOrganizationPage()); }
router::PageBuilder leagueDuesRollupRoutePage() { return throughBuildPage(leagues::leagueDuesRollupPage()); }
// Uses the same pending invite hooks as joinTeamPage, so both join pages save to and clear the
// same provider.
router::PageBuilder joinLeagueTeamRoutePage() {
  return throughBuildPage(leagues::joinLeagueTeamPage(pendingInviteHooks()));
}
router::PageBuilder moveTeamsIntoLeagueRoutePage() { return throughBuildPage(leagues::moveTeamsIntoLeaguePage()); }
router::PageBuilder leagueAnnouncementsRoutePage() { return throughBuildPage(leagues::leagueAnnouncementsPage()); }
router::PageBuilder announcementEditorRoutePage() { return throughBuildPage(leagues::announcementEditorPage()); }
router::PageBuilder leagueMemberDirectoryRoutePage() { return throughBuildPage(leagues::leagueMemberDirectoryPage()); }
router::PageBuilder publicLeagueRoutePage() { return throughBuildPage(leagues::publicLeagueViewPage()); }

}  // namespace qv::app
