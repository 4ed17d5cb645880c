#include "app/routes/league_pages.h"

#include "app/routes/build_page.h"
#include "app/routes/labelled_page.h"
#include "app/state/last_viewed_providers.h"
#include "features/leagues/views/home/league_pages.h"
#include "features/leagues/views/home/league_sections.h"
#include "platform/state/container.h"

namespace qv::app {

namespace {

namespace router = platform::router;

router::PageBuilder builtLeaguePage(router::PageBuilder feature) {
  return [feature = std::move(feature)](const router::RouteState& state) {
    router::Page page = feature(state);
    return buildPage(std::move(page.widget), state);
  };
}

leagues::LeagueHomeHooks homeHooks() {
  return {.lastViewedLeague =
              [](platform::state::Container& container) { return container.read(lastViewedLeagueProvider); },
          .saveLastViewedLeague =
              [](platform::state::Container& container, const QString& orgId) {
                container.read(lastViewedLeagueProvider.notifier())->saveLastViewedLeague(orgId);
              },
          .saveLeagueSurface =
              [](platform::state::Container& container) {
                container.read(lastViewedWasTeamProvider.notifier())->saveLastViewedSurface(false);
              },
          .sectionPage = [](leagues::LeagueSection section, const QString& orgId) -> QWidget* {
            router::RouteState state;
            state.name = leagues::leagueSectionRoute(section);
            state.pathParameters.insert(QStringLiteral("orgId"), orgId);
            return new LabelledPage(state);
          }};
}

}  // namespace

router::PageBuilder leagueHomeRoutePage() { return builtLeaguePage(leagues::leagueHomePage(homeHooks())); }
router::PageBuilder leagueToolsRoutePage() { return builtLeaguePage(leagues::leagueToolsPage()); }
router::PageBuilder leagueSettingsRoutePage() { return builtLeaguePage(leagues::leagueSettingsPage(homeHooks())); }
router::PageBuilder leagueDuesRollupRoutePage() { return builtLeaguePage(leagues::leagueDuesRollupPage()); }

}  // namespace qv::app
