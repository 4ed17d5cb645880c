#include "backend/leagues/leagues_server.h"

#include "backend/core/local_backend.h"
#include "backend/leagues/league_rules.h"
#include "backend/leagues/unlink_team_callable.h"

namespace qv::backend::leagues {

void installLeaguesServer(ServerInstall& install) {
  BackendServices& services = install.services;
  install.callables.registerCallable(
      QStringLiteral("unlinkTeamFromOrganization"),
      [&services](CallableRequest request) { return unlinkTeamFromOrganization(services, std::move(request)); });
  addLeagueRules(install.rules);
}

}  // namespace qv::backend::leagues
