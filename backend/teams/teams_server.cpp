#include "backend/teams/teams_server.h"

#include "backend/core/backend.h"
#include "backend/core/local_backend.h"
#include "backend/teams/create_team_callable.h"
#include "backend/teams/team_rules.h"
#include "platform/docdb/database.h"

namespace qv::backend::teams {

void installTeamsServer(ServerInstall& install) {
  BackendServices& services = install.services;
  install.callables.registerCallable(QStringLiteral("createTeam"), [&services](CallableRequest request) {
    return createTeam(services, std::move(request));
  });
  addTeamRules(install.rules);
}

}  // namespace qv::backend::teams
