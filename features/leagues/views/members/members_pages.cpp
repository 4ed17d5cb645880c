/*
 * Makes the member directory screen in two forms, as a routed page with its own app bar and as a
 * section embedded in the league home.
 */
#include "features/leagues/views/members/members_pages.h"

#include <memory>

#include "features/leagues/views/members/league_member_directory_screen.h"

namespace qv::leagues {

namespace router = platform::router;

router::PageBuilder leagueMemberDirectoryPage() {
  return [](const router::RouteState& state) {
    return router::Page{
        .widget = std::make_unique<LeagueMemberDirectoryScreen>(state.pathParameter(QStringLiteral("orgId")), false)};
  };
}

// The screen is made without a parent, so the caller has to place it.
QWidget* memberDirectorySectionBody(LeagueSection section, const QString& orgId) {
  return section == LeagueSection::members ? new LeagueMemberDirectoryScreen(orgId, true) : nullptr;
}

}  // namespace qv::leagues
