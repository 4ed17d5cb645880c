#pragma once

// The harness for the league providers: the container reads the database
// through the backend's session (the league access rules are tested with
// the server side) and pushes go to a fake client.

#include <gtest/gtest.h>

#include "core/backend/backend_providers.h"
#include "core/log/app_logger.h"
#include "core/services/logger_provider.h"
#include "core/services/service_providers.h"
#include "features/leagues/data/leagues_fixture.h"
#include "platform/messaging/testing/fake_messaging_client.h"
#include "platform/testing/harness/provider_reads.h"

namespace qv::leagues::testing {

class LeaguesStateTest : public ::testing::Test {
 protected:
  LeaguesStateTest() : harness({.overrides = overrides()}) {}

  template <class P>
  platform::state::ProviderSubscription<typename P::Value> keep(const P& provider) {
    return platform::testing::keepListened(harness.container(), provider);
  }
  template <class P>
  auto dataOf(const P& provider) {
    return platform::testing::settledData(harness, provider);
  }

  platform::messaging::FakeMessagingClient push;
  platform::testing::FeatureHarness harness;
  LeagueSeeds seed{harness};

 private:
  std::vector<platform::state::Override> overrides() {
    return {
        core::firebaseFirestoreProvider.overrideWith(
            [](platform::state::Ref&) { return core::BackendApp::defaultApp().firestore().trusted().get(); }),
        core::firebaseMessagingProvider.overrideWithValue(static_cast<platform::messaging::MessagingClient*>(&push)),
        core::inAppLoggerProvider.overrideWithValue(&core::AppLogger::instance()),
    };
  }
};

}  // namespace qv::leagues::testing
