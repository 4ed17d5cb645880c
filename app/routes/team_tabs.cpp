/*
 * Hands the six tab builders to the team shell, together with the callback that records which team
 * was entered.
 */
#include "app/routes/team_tabs.h"

#include "app/routes/team_pages.h"
#include "app/state/last_viewed_providers.h"
#include "features/teams/views/shell/team_shell_route.h"
#include "platform/state/container.h"

namespace qv::app {

platform::router::Route teamTabsRoute() {
  return teams::teamShellRoute({
      .pages =
          {
              .roster = rosterPage(),
              .schedule = schedulePage(),
              .chat = teamChatPage(),
              .polls = pollsPage(),
              .payments = paymentsPage(),
              .teamHq = teamHqPage(),
          },
      .onTeamEntered = &rememberTeamEntered,
  });
}

// Both values are saved because the redirect reads them separately: the id tells which team, the
// flag that a team rather than a league was viewed last.
void rememberTeamEntered(platform::state::Container& container, const QString& teamId) {
  container.read(lastViewedTeamProvider.notifier())->saveLastViewedTeam(teamId);
  container.read(lastViewedWasTeamProvider.notifier())->saveLastViewedSurface(true);
}

}  // namespace qv::app
