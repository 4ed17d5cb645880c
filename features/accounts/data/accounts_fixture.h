#pragma once

// What the accounts' tests stand on: the harness with the accounts' server
// side, a push client whose permission read can be made to hang, a
// recording analytics client, a scripted provider sign-in sheet and the log.

#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "backend/accounts/accounts_server.h"
#include "core/log/app_logger.h"
#include "core/services/logger_provider.h"
#include "core/services/service_providers.h"
#include "features/accounts/data/user_repository.h"
#include "platform/analytics/analytics.h"
#include "platform/analytics/testing/recording_analytics_sink.h"
#include "platform/async/testing/fake_clock.h"
#include "platform/auth/auth.h"
#include "platform/auth/testing/scripted_account_chooser.h"
#include "platform/messaging/testing/fake_messaging_client.h"
#include "platform/state/container.h"
#include "platform/testing/harness/feature_harness.h"
#include "platform/testing/support/error_code.h"
#include "platform/testing/support/stream_recorder.h"

namespace qv::accounts::testing {

namespace async = platform::async;
namespace messaging = platform::messaging;

// The fake push client, with a permission read that can stall for a while.
class TestMessagingClient final : public messaging::MessagingClient {
 public:
  async::Task<messaging::AuthorizationStatus> getNotificationSettings() override {
    if (stallFor.count() > 0) co_await async::delay(stallFor, *clock);
    co_return co_await fake.getNotificationSettings();
  }
  async::Task<messaging::AuthorizationStatus> requestPermission() override { return fake.requestPermission(); }
  async::Task<QString> getToken() override { return fake.getToken(); }
  async::Task<> deleteToken() override { return fake.deleteToken(); }
  async::Stream<QString> onTokenRefresh() const override { return fake.onTokenRefresh(); }
  async::Stream<messaging::PushMessage> onMessage() const override { return fake.onMessage(); }
  async::Stream<messaging::PushMessage> onMessageOpenedApp() const override { return fake.onMessageOpenedApp(); }
  async::Task<std::optional<messaging::PushMessage>> getInitialMessage() override { return fake.getInitialMessage(); }
  void onBackgroundMessage(BackgroundHandler handler) override { fake.onBackgroundMessage(std::move(handler)); }

  messaging::FakeMessagingClient fake;
  std::chrono::milliseconds stallFor{0};
  async::Clock* clock = nullptr;
};

// A task left running while the test moves the clock.
template <class T = void>
class Started {
 public:
  explicit Started(async::Task<T> task) : m_state(std::make_shared<State>()) { run(m_state, std::move(task)); }
  bool done() const { return m_state->done; }
  // "ok" or the failure's code; the task must be done.
  QString code() const { return m_state->error ? platform::testing::errorCode(m_state->error) : QStringLiteral("ok"); }
  std::exception_ptr error() const { return m_state->error; }

 private:
  struct State {
    bool done = false;
    std::exception_ptr error;
  };
  static async::Task<> run(std::shared_ptr<State> state, async::Task<T> task) {
    try {
      co_await task;
    } catch (...) {
      state->error = std::current_exception();
    }
    state->done = true;
  }
  std::shared_ptr<State> m_state;
};

inline constexpr const char* kPassword = "fixture-password-1";

class AccountsTest : public ::testing::Test {
 protected:
  using Overrides = std::vector<platform::state::Override>;

  // `extra`: further replacements for the container, given the scripted
  // sheet; `moreServers`: server sides installed after the accounts' own.
  using ExtraOverrides = std::function<Overrides(platform::auth::ScriptedAccountChooser&)>;
  explicit AccountsTest(const ExtraOverrides& extra = {}, std::vector<backend::ServerFeature> moreServers = {})
      : harness({.serverFeatures = withAccountsServer(std::move(moreServers)), .overrides = overrides(extra)}) {
    push.clock = &harness.clock();
  }

  // The account "<name>@example.com" with the fixture's password, created
  // on first use, signed in; its uid.
  QString signInWithPassword(const QString& name) {
    if (harness.auth().currentUser()) harness.signOut();
    const QString email = name + QStringLiteral("@example.com");
    const QString password = QString::fromLatin1(kPassword);
    try {
      return harness.await(harness.auth().signInWithEmailAndPassword(email, password)).user.uid;
    } catch (const std::exception&) {
      return harness.await(harness.auth().createUserWithEmailAndPassword(email, password)).user.uid;
    }
  }
  platform::auth::AuthUser currentUser() const { return *harness.auth().currentUser(); }

  UserRepository users() {
    return UserRepository(harness.database(), harness.functions(), push, core::AppLogger::instance(), harness.clock());
  }
  platform::docdb::DocumentSnapshot storedUser(const QString& uid) {
    return harness.await(harness.trusted().doc(userPath(uid)).get());
  }
  void seedUser(const QString& uid, platform::docdb::Map data) {
    harness.await(harness.trusted().doc(userPath(uid)).set(std::move(data)));
  }

  // The messages of the warnings logged since the test began.
  static std::vector<backend::ServerFeature> withAccountsServer(std::vector<backend::ServerFeature> more) {
    more.insert(more.begin(), &backend::accounts::installAccountsServer);
    return more;
  }
  QStringList warnings() const {
    QStringList messages;
    for (const core::LogEntry& entry : log.values) {
      if (entry.level == core::LogLevel::warning) messages << entry.message;
    }
    return messages;
  }
  QStringList analyticsEvents() const {
    QStringList names;
    for (const auto& event : analyticsSink->events) names << event.name;
    return names;
  }

  TestMessagingClient push;
  std::shared_ptr<platform::analytics::RecordingAnalyticsSink> analyticsSink =
      std::make_shared<platform::analytics::RecordingAnalyticsSink>();
  platform::analytics::Analytics analytics{analyticsSink};
  platform::auth::ScriptedAccountChooser chooser;
  platform::testing::FeatureHarness harness;
  platform::testing::Recorder<core::LogEntry> log{core::AppLogger::instance().entries()};

 private:
  Overrides overrides(const ExtraOverrides& extra) {
    Overrides all{
        core::firebaseMessagingProvider.overrideWithValue(static_cast<messaging::MessagingClient*>(&push)),
        core::firebaseAnalyticsProvider.overrideWithValue(&analytics),
        core::inAppLoggerProvider.overrideWithValue(&core::AppLogger::instance()),
    };
    if (extra) {
      for (platform::state::Override& more : extra(chooser)) all.push_back(std::move(more));
    }
    return all;
  }
};

}  // namespace qv::accounts::testing
