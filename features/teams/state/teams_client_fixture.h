#pragma once

// Team controllers against the client's own session: the accounts' and the
// teams' server sides installed, so callables run and access rules apply.
// Seeds go past the rules.

#include "backend/accounts/accounts_server.h"
#include "backend/teams/teams_server.h"
#include "features/teams/state/teams_state_fixture.h"

namespace qv::teams::testing {

class TeamsClientTest : public TeamsFixtureBase {
 protected:
  // `more`: further server sides the screens under test read through;
  // `replaced`: further providers the test puts its own values in.
  explicit TeamsClientTest(std::vector<backend::ServerFeature> more = {},
                           std::vector<platform::state::Override> replaced = {})
      : TeamsFixtureBase({.serverFeatures = features(std::move(more)), .overrides = std::move(replaced)}) {}

 private:
  static std::vector<backend::ServerFeature> features(std::vector<backend::ServerFeature> more) {
    more.insert(more.begin(), {&backend::accounts::installAccountsServer, &backend::teams::installTeamsServer});
    return more;
  }
};

}  // namespace qv::teams::testing
