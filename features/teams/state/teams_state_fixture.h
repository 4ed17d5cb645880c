/*
 * Sets up a feature harness whose messaging, logger and analytics providers are replaced by
 * objects the fixture owns or can observe, so tests can assert on what the controllers send and
 * log. Options pass through `observed` on their way into the harness, `seed` then writes documents
 * through that harness, and the derived fixture decides which database the container reads.
 */
#pragma once

// The harnesses for the team providers and controllers. Both send pushes to
// a fake client and keep analytics events and warnings.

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
#include "platform/testing/harness/provider_reads.h"
#include "platform/testing/support/stream_recorder.h"

namespace qv::teams::testing {

// The members depend on their order. `push` and `analytics` come before `harness` because its
// overrides hold their addresses: they must be constructed first and, as destruction runs in
// reverse, outlive it.
class TeamsFixtureBase : public ::testing::Test {
 protected:
  explicit TeamsFixtureBase(platform::testing::FeatureHarnessOptions options) : harness(observed(std::move(options))) {}

  template <class P>
  platform::state::ProviderSubscription<typename P::Value> keep(const P& provider) {
    return platform::testing::keepListened(harness.container(), provider);
  }
  template <class P>
  auto dataOf(const P& provider) {
    return platform::testing::settledData(harness, provider);
  }
  // Signs in and writes the user's document with these teams.
  QString signInWithTeams(const QString& name, docdb::Array teamIds = {}) {
    // Signing in comes first because the uid it returns names the document to write. Settling
    // afterwards lets the providers take in both changes before the test goes on.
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
        // Only string parameters are printed; one of another type is left out without a trace. An
        // event "joined" with role "coach" and a numeric count of 2 becomes "joined role=coach".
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
  // The logger is a process-wide instance, so the recorder is a member of the fixture and each
  // test collects entries in its own.
  platform::testing::Recorder<core::LogEntry> log{core::AppLogger::instance().entries()};

 private:
  // Runs while `harness` is being initialised, so it may touch only members declared before it.
  // The cast gives the messaging override the interface's pointer type instead of the fake's.
  platform::testing::FeatureHarnessOptions observed(platform::testing::FeatureHarnessOptions options) {
    options.overrides.insert(options.overrides.end(),
                             {
                                 core::firebaseMessagingProvider.overrideWithValue(
                                     static_cast<platform::messaging::MessagingClient*>(&push)),
                                 core::inAppLoggerProvider.overrideWithValue(&core::AppLogger::instance()),
                                 core::firebaseAnalyticsProvider.overrideWithValue(&analytics),
                             });
    return options;
  }
};

// The container reads the database through the backend's session (the team
// access rules come with the team callables).
class TeamsStateTest : public TeamsFixtureBase {
 protected:
  // The database is looked up in a callback, when the provider is built, and not while these
  // options are being put together.
  TeamsStateTest()
      : TeamsFixtureBase({.overrides = {core::firebaseFirestoreProvider.overrideWith([](platform::state::Ref&) {
                            return core::BackendApp::defaultApp().firestore().trusted().get();
                          })}}) {}
};

}  // namespace qv::teams::testing
