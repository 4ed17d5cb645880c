/*
 * Builds the widgets for a league's admins, pending invites and activity log, either as routed
 * pages or as sections of the league home, and the routed page for joining by code. The three
 * league screens take a league id and a flag, which is false for a page of its own and true when
 * embedded.
 */
#include "features/leagues/views/admins/admins_pages.h"

#include <memory>

#include "features/leagues/views/admins/join_organization_screen.h"
#include "features/leagues/views/admins/league_activity_log_screen.h"
#include "features/leagues/views/admins/league_admins_screen.h"
#include "features/leagues/views/admins/pending_invites_screen.h"

namespace qv::leagues {

namespace router = platform::router;

namespace {

// The name must match the ":orgId" segment of the route's path.
QString orgIdIn(const router::RouteState& state) { return state.pathParameter(QStringLiteral("orgId")); }

}  // namespace

router::PageBuilder leagueAdminsPage() {
  return [](const router::RouteState& state) {
    return router::Page{.widget = std::make_unique<LeagueAdminsScreen>(orgIdIn(state), false)};
  };
}

router::PageBuilder leaguePendingInvitesPage() {
  return [](const router::RouteState& state) {
    return router::Page{.widget = std::make_unique<PendingInvitesScreen>(orgIdIn(state), false)};
  };
}

router::PageBuilder leagueActivityLogPage() {
  return [](const router::RouteState& state) {
    return router::Page{.widget = std::make_unique<LeagueActivityLogScreen>(orgIdIn(state), false)};
  };
}

router::PageBuilder joinOrganizationPage() {
  return [](const router::RouteState& state) {
    // A link without a code opens the screen with an empty one.
    return router::Page{.widget = std::make_unique<JoinOrganizationScreen>(
                            state.queryParameter(QStringLiteral("code")).value_or(QString()))};
  };
}

// The widget is created without a parent, so the caller has to give it one or delete it.
QWidget* adminSectionBody(LeagueSection section, const QString& orgId) {
  switch (section) {
    case LeagueSection::admins: return new LeagueAdminsScreen(orgId, true);
    case LeagueSection::pendingInvites: return new PendingInvitesScreen(orgId, true);
    case LeagueSection::activityLog: return new LeagueActivityLogScreen(orgId, true);
    default: return nullptr;
  }
}

}  // namespace qv::leagues
