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
#include "platform/state/container.h"

namespace qv::leagues::testing {

class LeaguesStateTest : public ::testing::Test {
 protected:
  LeaguesStateTest() : harness({.overrides = overrides()}) {}

  // Keeps a provider listened for as long as the subscription lives.
  template <class P>
  platform::state::ProviderSubscription<typename P::Value> keep(const P& provider) {
    return harness.container().listen(provider, [](const auto*, const auto&) {});
  }
  // The data of an asynchronous provider once the event loop is idle.
  template <class P>
  auto dataOf(const P& provider) {
    const auto listened = keep(provider);
    harness.settle();
    const auto value = listened.read();
    if (value.hasError())
      ADD_FAILURE() << provider.toString().toStdString() << ": " << value.error()->message().toStdString();
    EXPECT_FALSE(value.isLoading()) << provider.toString().toStdString();
    using Data = std::remove_cvref_t<decltype(*value.value())>;
    return value.value() ? *value.value() : Data{};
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
