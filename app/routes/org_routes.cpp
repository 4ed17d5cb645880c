#include "app/routes/labelled_page.h"
#include "app/routes/route_lists.h"
#include "app/routes/team_pages.h"

namespace qv::app {
namespace {

using platform::router::Route;

Route page(const char* path, const char* name, bool opaque = true) {
  return Route{.path = QString::fromLatin1(path), .name = QString::fromLatin1(name), .builder = labelledPage(opaque)};
}

constexpr bool kOver = false;

}  // namespace

// The literal paths under "/organizations/" come before
// "/organizations/:orgId", so that none is taken for a league id.
std::vector<Route> orgRoutes() {
  return {
      page("/organizations/create", "create-organization"),
      page("/organizations/migrate", "migrate-teams-to-league"),
      page("/organizations/join", "join-organization"),
      page("/leagues/join", "join-league-team"),
      page("/organizations/:orgId", "league"),
      page("/organizations/:orgId/tools", "league-tools"),
      page("/organizations/:orgId/payments", "org-payments-rollup"),
      page("/organizations/:orgId/members", "org-member-directory"),
      page("/organizations/:orgId/admins", "org-admins"),
      page("/organizations/:orgId/settings", "org-settings"),
      page("/organizations/:orgId/announcements", "org-announcements"),
      page("/organizations/:orgId/announcements/new", "org-announce", kOver),
      page("/organizations/:orgId/import", "org-import-teams"),
      page("/organizations/:orgId/schedule", "league-schedule"),
      page("/organizations/:orgId/schedule/new", "league-game-create", kOver),
      page("/organizations/:orgId/schedule/:gameId/result", "league-game-result", kOver),
      page("/organizations/:orgId/standings", "org-standings"),
      page("/organizations/:orgId/activity", "org-audit-log"),
      page("/organizations/:orgId/seasons", "org-season-history"),
      page("/organizations/:orgId/divisions", "org-divisions"),
      page("/organizations/:orgId/invites", "org-pending-invites"),
      page("/organizations/:orgId/brackets/:bracketId", "org-bracket"),
      page("/organizations/:orgId/seasons/new", "org-new-season", kOver),
      page("/organizations/:orgId/teams/:teamId/turnover", "org-roster-turnover"),
      Route{.path = QStringLiteral("/teams/:teamId/import-players"),
            .name = QStringLiteral("org-import-players"),
            .builder = importPlayersPage()},
      page("/l/:shareId", "org-public"),
  };
}

}  // namespace qv::app
