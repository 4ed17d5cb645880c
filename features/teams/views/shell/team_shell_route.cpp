/*
 * Joins the six page builders with the tab table into one shell route, where a tab's index is also
 * its branch number.
 */
#include "features/teams/views/shell/team_shell_route.h"

#include "features/teams/views/shell/team_shell.h"
#include "features/teams/views/shell/team_tabs.h"

namespace qv::teams {

namespace router = platform::router;

router::Route teamShellRoute(TeamShellOptions options) {
  const TeamShellPages& pages = options.pages;
  // The order must match teamTabs(), since both are read with the same index: entry 2 pairs the
  // chat builder with the chat path and name.
  const std::array<router::PageBuilder, kTeamTabCount> builders{pages.roster, pages.schedule, pages.chat,
                                                                pages.polls,  pages.payments, pages.teamHq};
  router::Route shell;
  for (int i = 0; i < kTeamTabCount; ++i) {
    const TeamTabInfo& tab = teamTabs()[size_t(i)];
    router::Route page{.path = QString::fromLatin1(tab.path),
                       .name = QString::fromLatin1(tab.routeName),
                       .builder = builders[size_t(i)]};
    shell.branches.push_back(router::ShellBranch{.routes = {std::move(page)}});
  }
  // The route outlives this call, so the builder owns the callback and hands it to each shell it
  // creates.
  shell.shellBuilder = [onTeamEntered = std::move(options.onTeamEntered)](const router::RouteState&,
                                                                          router::ShellNavigation& navigation) {
    return std::make_unique<TeamShell>(navigation, onTeamEntered);
  };
  return shell;
}

}  // namespace qv::teams
