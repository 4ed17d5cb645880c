/*
 * Lays out the paths for teams, messages, settings and joining as one flat list, which ends with
 * the team root holding the tab shell as its child. Each page route pairs a path and a name with
 * the builder of its page, and a few add a redirect of their own.
 */
#include "app/routes/page_route.h"
#include "app/routes/route_lists.h"
#include "app/routes/route_redirects.h"
#include "app/routes/settings_pages.h"
#include "app/routes/team_pages.h"
#include "app/routes/team_tabs.h"
#include "features/teams/views/jersey/jersey_designer_page.h"

namespace qv::app {
namespace {

using platform::router::Route;

}  // namespace

// A literal path stands ahead of the pattern it would also fit: "/messages/new" fits
// "/messages/:conversationId" with "new" as the id, and "/teams/create" fits "/teams/:teamId" with
// "create". Keep that order when adding routes.
std::vector<Route> teamRoutes() {
  // The pages that take a season id as the opener's text carry unlessExtraIsText, naming the tab
  // that stands in when the text is not there. settingsPage() serves two routes, with and without
  // a team in the path, so a change to it shows in both. The last entry has no builder: it only
  // redirects and holds the tabs.
  return {
      pageRoute("/teams", "teams", myTeamsPage()),
      pageRoute("/messages", "messages", conversationsPage()),
      pageRoute("/messages/new", "newConversation", newConversationPage()),
      pageRoute("/messages/:conversationId", "dmChat", conversationPage()),
      pageRoute("/account/settings", "settings", settingsPage()),
      pageRoute("/teams/:teamId/settings", "team-settings-hub", settingsPage()),
      pageRoute("/account/settings/app", "app-settings", appSettingsPage()),
      pageRoute("/app/about", "about", aboutPage()),
      pageRoute("/account/settings/notifications", "notification-settings", notificationSettingsPage()),
      pageRoute("/account/settings/blocked-users", "blocked-users", blockedUsersPage()),
      pageRoute("/teams/create", "create-team", createTeamPage()),
      pageRoute("/teams/:teamId/jersey", "jersey-designer", jerseyDesignerPage(), teams::jerseyDesignerRedirect()),
      pageRoute("/teams/:teamId/settings/team", "team-settings", teamSettingsPage()),
      pageRoute("/teams/:teamId/settings/profile", "team-profile", teamProfilePage()),
      pageRoute("/teams/:teamId/seasons", "season-history", seasonHistoryPage()),
      pageRoute("/teams/:teamId/seasons/:seasonId", "season-detail", seasonDetailPage()),
      pageRoute("/join", "join", joinTeamPage()),
      pageRoute("/teams/:teamId/invite", "invite", invitePage()),
      pageRoute("/teams/:teamId/onboarding", "team-onboarding", teamOnboardingPage()),
      pageRoute("/teams/:teamId/players/:uid", "player-detail", playerDetailPage()),
      pageRoute("/teams/:teamId/schedule/create", "create-event", createEventPage(),
                unlessExtraIsText(QStringLiteral("schedule"))),
      pageRoute("/teams/:teamId/seasons/:seasonId/events/:eventId", "event-detail", eventDetailPage()),
      pageRoute("/teams/:teamId/schedule/import", "import-games", importGamesPage(),
                unlessExtraIsText(QStringLiteral("schedule"))),
      pageRoute("/teams/:teamId/polls/create", "create-poll", createPollPage()),
      pageRoute("/teams/:teamId/payments/create", "create-payment-request", createPaymentRequestPage(),
                unlessExtraIsText(QStringLiteral("payments"))),
      Route{.path = QStringLiteral("/teams/:teamId"), .redirect = teamRootRedirect(), .routes = {teamTabsRoute()}},
  };
}

}  // namespace qv::app
