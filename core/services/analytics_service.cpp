/*
 * Sends analytics events in the background so that no failure reaches the caller. Failures are
 * caught in two places: around the call that creates the task, and inside the coroutine that
 * awaits it.
 */
#include "core/services/analytics_service.h"

#include "platform/analytics/analytics.h"
#include "platform/async/task.h"

namespace qv::core {

namespace {

// Takes the task by value so the coroutine's own frame keeps it alive after the caller has
// returned.
platform::async::Task<> swallowFailure(platform::async::Task<> send) {
  try {
    co_await std::move(send);
  } catch (...) {
    // Analytics never reaches the user, not even as a log line.
  }
}

void fireAndForget(platform::async::Task<> send) {
  platform::async::spawn(swallowFailure(std::move(send)), QStringLiteral("analytics"));
}

}  // namespace

void AnalyticsService::logEvent(const QString& name, const platform::analytics::AnalyticsParameters& parameters) const {
  try {
    // The catch below covers a throw before any task exists, which swallowFailure could not see.
    fireAndForget(m_analytics->logEvent(name, parameters));
  } catch (...) {
  }
}

void AnalyticsService::logScreenView(const QString& screenName) const {
  try {
    fireAndForget(m_analytics->logScreenView(screenName));
  } catch (...) {
  }
}

AnalyticsService& sharedAnalyticsService() {
  // Built on the first call and then shared for the life of the process.
  static AnalyticsService service(*sharedAnalyticsClient());
  return service;
}

void logScreenView(const QString& screenName) { sharedAnalyticsService().logScreenView(screenName); }

const platform::state::Provider<AnalyticsService> analyticsServiceProvider(
    "analyticsServiceProvider",
    [](platform::state::Ref& ref) { return AnalyticsService(*ref.watch(firebaseAnalyticsProvider)); },
    platform::state::Lifetime::keepAlive);

}  // namespace qv::core
