#include "app/routes/labelled_page.h"
#include "app/routes/route_lists.h"
#include "app/routes/route_redirects.h"
#include "app/routes/settings_pages.h"
#include "app/routes/team_pages.h"
#include "app/routes/team_tabs.h"
#include "features/teams/views/jersey/jersey_designer_page.h"

namespace qv::app {
namespace {

using platform::router::Route;

Route page(const char* path, const char* name, platform::router::PageBuilder builder = labelledPage(),
           platform::router::Redirect redirect = {}) {
  return Route{.path = QString::fromLatin1(path),
               .name = QString::fromLatin1(name),
               .builder = std::move(builder),
               .redirect = std::move(redirect)};
}

// Opened over the page beneath, which stays painted under it.
platform::router::PageBuilder over() { return labelledPage(false); }

}  // namespace

std::vector<Route> teamRoutes() {
  return {
      page("/teams", "teams", myTeamsPage()),
      page("/messages", "messages"),
      page("/messages/new", "newConversation"),
      page("/messages/:conversationId", "dmChat"),
      page("/account/settings", "settings", settingsPage()),
      page("/teams/:teamId/settings", "team-settings-hub", settingsPage()),
      page("/account/settings/app", "app-settings", appSettingsPage()),
      page("/app/about", "about", aboutPage()),
      page("/account/settings/notifications", "notification-settings", notificationSettingsPage()),
      page("/account/settings/blocked-users", "blocked-users", blockedUsersPage()),
      page("/teams/create", "create-team", createTeamPage()),
      page("/teams/:teamId/jersey", "jersey-designer", jerseyDesignerPage(), teams::jerseyDesignerRedirect()),
      page("/teams/:teamId/settings/team", "team-settings", teamSettingsPage()),
      page("/teams/:teamId/settings/profile", "team-profile", teamProfilePage()),
      page("/teams/:teamId/seasons", "season-history", seasonHistoryPage()),
      page("/teams/:teamId/seasons/:seasonId", "season-detail", seasonDetailPage()),
      page("/join", "join", joinTeamPage()),
      page("/teams/:teamId/invite", "invite", invitePage()),
      page("/teams/:teamId/onboarding", "team-onboarding", teamOnboardingPage()),
      page("/teams/:teamId/players/:uid", "player-detail"),
      page("/teams/:teamId/schedule/create", "create-event", over(), unlessExtraIsText(QStringLiteral("schedule"))),
      page("/teams/:teamId/seasons/:seasonId/events/:eventId", "event-detail"),
      page("/teams/:teamId/schedule/import", "import-games", importGamesPage(),
           unlessExtraIsText(QStringLiteral("schedule"))),
      page("/teams/:teamId/polls/create", "create-poll", over()),
      page("/teams/:teamId/payments/create", "create-payment-request", over(),
           unlessExtraIsText(QStringLiteral("payments"))),
      Route{.path = QStringLiteral("/teams/:teamId"), .redirect = teamRootRedirect(), .routes = {teamTabsRoute()}},
  };
}

}  // namespace qv::app
