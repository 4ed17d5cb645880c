#include "app/composition/feature_lists.h"

#include "backend/accounts/accounts_server.h"

namespace qv::app {

std::vector<backend::ServerFeature> serverFeatures() { return {&backend::accounts::installAccountsServer}; }

std::vector<core::ClientFeature> clientFeatures() { return {}; }

}  // namespace qv::app
