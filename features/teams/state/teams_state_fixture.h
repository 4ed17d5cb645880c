#pragma once

// The harness for the team providers: the container reads the database
// through the backend's session (the team access rules come with the team
// callables), pushes go to a fake client, analytics events and warnings are
// kept.

#include <gtest/gtest.h>

#include <QStringList>

#include "core/backend/backend_providers.h"
#include "core/log/app_logger.h"
#include "core/services/logger_provider.h"
#include "core/services/service_providers.h"
#include "features/teams/data/teams_fixture.h"
#include "platform/analytics/analytics.h"
#include "platform/analytics/testing/recording_analytics_sink.h"
#include "platform/messaging/testing/fake_messaging_client.h"
#include "platform/state/container.h"
#include "platform/testing/support/stream_recorder.h"

namespace qv::teams::testing {

class TeamsStateTest : public ::testing::Test {
 protected:
  TeamsStateTest() : harness({.overrides = overrides()}) {}

  // Keeps a provider listened for as long as the subscription lives.
  template <class P>
  platform::state::ProviderSubscription<typename P::Value> keep(const P& provider) {
    return harness.container().listen(provider, [](const auto*, const auto&) {});
  }
  // The data of an asynchronous provider once the event loop is idle, kept
  // listened meanwhile.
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
  // Signs in and writes the user's document with these teams.
  QString signInWithTeams(const QString& name, docdb::Array teamIds = {}) {
    const QString uid = harness.signIn(name);
    seed.user(uid, {{"displayName", name}, {"teamIds", std::move(teamIds)}});
    harness.settle();
    return uid;
  }
  // Each analytics event as its name, then its parameters as key=value.
  QStringList analyticsEvents() const {
    QStringList events;
    for (const auto& event : analyticsSink->events) {
      QString line = event.name;
      for (const auto& [key, value] : event.parameters) {
        if (const QString* text = std::get_if<QString>(&value)) line += QStringLiteral(" %1=%2").arg(key, *text);
      }
      events << line;
    }
    return events;
  }
  QStringList warnings() const {
    QStringList messages;
    for (const core::LogEntry& entry : log.values) {
      if (entry.level == core::LogLevel::warning) messages << entry.message;
    }
    return messages;
  }

  platform::messaging::FakeMessagingClient push;
  std::shared_ptr<platform::analytics::RecordingAnalyticsSink> analyticsSink =
      std::make_shared<platform::analytics::RecordingAnalyticsSink>();
  platform::analytics::Analytics analytics{analyticsSink};
  platform::testing::FeatureHarness harness;
  TeamSeeds seed{harness};
  platform::testing::Recorder<core::LogEntry> log{core::AppLogger::instance().entries()};

 private:
  std::vector<platform::state::Override> overrides() {
    return {
        core::firebaseFirestoreProvider.overrideWith(
            [](platform::state::Ref&) { return core::BackendApp::defaultApp().firestore().trusted().get(); }),
        core::firebaseMessagingProvider.overrideWithValue(static_cast<platform::messaging::MessagingClient*>(&push)),
        core::inAppLoggerProvider.overrideWithValue(&core::AppLogger::instance()),
        core::firebaseAnalyticsProvider.overrideWithValue(&analytics),
    };
  }
};

}  // namespace qv::teams::testing
