#include "features/leagues/views/league_section_switcher.h"

#include "platform/router/router.h"
#include "platform/router/router_view.h"
#include "platform/state/view_scope.h"

namespace qv::leagues {

void provideLeagueSectionSwitcher(QWidget* host, LeagueSectionSwitcher switcher) {
  platform::state::ViewScope<LeagueSectionSwitcher>::provide(host, std::move(switcher));
}

void showLeagueSection(QWidget* from, bool embedded, LeagueSection section, const QString& route,
                       const QString& orgId) {
  const LeagueSectionSwitcher* switcher = platform::state::ViewScope<LeagueSectionSwitcher>::find(from);
  if (embedded && switcher && switcher->home && switcher->select) {
    switcher->select(section);
    return;
  }
  // In place of the page it switches from: the way back stays the one that
  // page had.
  if (platform::router::Router* router = platform::router::routerOf(from))
    router->replace(router->namedLocation(route, {{QStringLiteral("orgId"), orgId}}));
}

}  // namespace qv::leagues
