/*
 * Passes a team shell's scope down the widget tree and turns a team id and tab name into a
 * navigation.
 */
#include "features/teams/views/shell/team_scope.h"

#include "platform/router/router.h"
#include "platform/router/router_error.h"
#include "platform/state/view_scope.h"

namespace qv::teams {

void TeamScope::provide(QWidget* host, TeamScope scope) {
  platform::state::ViewScope<TeamScope>::provide(host, std::move(scope));
}

const TeamScope* TeamScope::find(const QWidget* widget) { return platform::state::ViewScope<TeamScope>::find(widget); }

void goToTeamTab(platform::router::Router& router, const QString& teamId, const QString& tab) {
  const QMap<QString, QString> team{{QStringLiteral("teamId"), teamId}};
  QString location;
  try {
    // Just the lookup sits in the try block, so an error thrown by the navigation itself is not
    // mistaken for an unknown tab.
    location = router.namedLocation(tab, team);
  } catch (const platform::router::RouterError&) {
    location = router.namedLocation(QStringLiteral("roster"), team);
  }
  router.go(location);
}

}  // namespace qv::teams
