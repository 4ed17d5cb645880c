#pragma once

// Team controllers against the client's own session: the accounts' and the
// teams' server sides installed, so callables run and access rules apply.
// Seeds go past the rules; analytics events and warnings are kept.

#include <gtest/gtest.h>

#include <QStringList>

#include "backend/accounts/accounts_server.h"
#include "backend/teams/teams_server.h"
#include "core/log/app_logger.h"
#include "core/services/logger_provider.h"
#include "core/services/service_providers.h"
#include "features/teams/data/teams_fixture.h"
#include "platform/analytics/analytics.h"
#include "platform/analytics/testing/recording_analytics_sink.h"
#include "platform/messaging/testing/fake_messaging_client.h"
#include "platform/testing/support/stream_recorder.h"

namespace qv::teams::testing {

class TeamsClientTest : public ::testing::Test {
 protected:
  // `more`: further server sides the screens under test read through;
  // `replaced`: further providers the test puts its own values in.
  explicit TeamsClientTest(std::vector<backend::ServerFeature> more = {},
                           std::vector<platform::state::Override> replaced = {})
      : harness({.serverFeatures = features(std::move(more)), .overrides = overrides(std::move(replaced))}) {}

  QString signInWithTeams(const QString& name, docdb::Array teamIds = {}) {
    const QString uid = harness.signIn(name);
    seed.user(uid, {{"displayName", name}, {"teamIds", std::move(teamIds)}});
    harness.settle();
    return uid;
  }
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
  static std::vector<backend::ServerFeature> features(std::vector<backend::ServerFeature> more) {
    more.insert(more.begin(), {&backend::accounts::installAccountsServer, &backend::teams::installTeamsServer});
    return more;
  }
  std::vector<platform::state::Override> overrides(std::vector<platform::state::Override> replaced) {
    replaced.insert(replaced.end(), {
                                        core::firebaseMessagingProvider.overrideWithValue(
                                            static_cast<platform::messaging::MessagingClient*>(&push)),
                                        core::inAppLoggerProvider.overrideWithValue(&core::AppLogger::instance()),
                                        core::firebaseAnalyticsProvider.overrideWithValue(&analytics),
                                    });
    return replaced;
  }
};

}  // namespace qv::teams::testing
