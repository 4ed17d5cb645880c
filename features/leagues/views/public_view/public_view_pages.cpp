/*
 * Builds a new public league screen for a matched route, passing it the path's share id and
 * handing the page ownership of the widget.
 */
#include "features/leagues/views/public_view/public_view_pages.h"

#include <memory>

#include "features/leagues/views/public_view/public_league_view_screen.h"

namespace qv::leagues {

platform::router::PageBuilder publicLeagueViewPage() {
  return [](const platform::router::RouteState& state) {
    return platform::router::Page{
        .widget = std::make_unique<PublicLeagueViewScreen>(state.pathParameter(QStringLiteral("shareId")))};
  };
}

}  // namespace qv::leagues
