/*
 * Binds the import's two callable names to their handlers, so that a request arriving under either
 * name runs with the server's services.
 */
#include "backend/import/import_server.h"

#include "backend/core/local_backend.h"
#include "backend/import/import_org_teams_callable.h"
#include "backend/import/import_players_callable.h"

namespace qv::backend::importing {

void installImportServer(ServerInstall& install) {
  BackendServices& services = install.services;
  // Both lambdas hold services by reference, so it must outlive the registered callables.
  install.callables.registerCallable(QStringLiteral("importTeamPlayers"), [&services](CallableRequest request) {
    return importTeamPlayers(services, std::move(request));
  });
  install.callables.registerCallable(QStringLiteral("importOrgTeams"), [&services](CallableRequest request) {
    return importOrgTeams(services, std::move(request));
  });
}

}  // namespace qv::backend::importing
