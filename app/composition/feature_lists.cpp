#include "app/composition/feature_lists.h"

#include "backend/accounts/accounts_server.h"
#include "backend/dues/dues_server.h"
#include "backend/import/import_server.h"
#include "backend/leagues/leagues_server.h"
#include "backend/teams/teams_server.h"

namespace qv::app {

std::vector<backend::ServerFeature> serverFeatures() {
  return {
      &backend::accounts::installAccountsServer, &backend::teams::installTeamsServer,
      &backend::dues::installDuesServer,         &backend::leagues::installLeaguesServer,
      &backend::importing::installImportServer,
  };
}

std::vector<core::ClientFeature> clientFeatures() { return {}; }

}  // namespace qv::app
