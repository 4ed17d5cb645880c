/*
 * Runs the analytics helper and the logger provider inside state containers. One test puts a
 * client over a recording sink in place of the shared one and looks at which events reach the
 * sink; the other reads the logger through two containers in turn.
 */
#include "core/services/analytics_service.h"

#include <gtest/gtest.h>

#include "core/log/log_console.h"
#include "core/services/logger_provider.h"
#include "platform/analytics/analytics.h"
#include "platform/analytics/testing/recording_analytics_sink.h"
#include "platform/async/task.h"
#include "platform/state/container.h"

namespace qv::core {
namespace {

namespace state = platform::state;

TEST(AnalyticsServiceTest, EventsGoOutAndFailuresAreSwallowed) {
  auto sink = std::make_shared<platform::analytics::RecordingAnalyticsSink>();
  platform::analytics::Analytics analytics(sink);
  state::Container container{{firebaseAnalyticsProvider.overrideWithValue(&analytics)}};

  logAnalyticsEvent(container, QStringLiteral("rsvp_set"), {{QStringLiteral("status"), QStringLiteral("going")}});
  logAnalyticsEvent(container, QStringLiteral("not a valid name!"));  // refused by the client, silently
  // Events are sent without waiting, so pending work has to run before the sink is inspected.
  QCoreApplication::processEvents();
  ASSERT_EQ(sink->events.size(), 1u);
  EXPECT_EQ(sink->events[0].name, QStringLiteral("rsvp_set"));
}

TEST(LoggerProviderTest, SameLoggerAcrossRecreationAndRegisteredOnce) {
  AppLogger* first = nullptr;
  {
    state::Container container;
    first = container.read(inAppLoggerProvider);
  }
  state::Container again;
  EXPECT_EQ(again.read(inAppLoggerProvider), first);
  // The second container runs createInAppLogger again, so the same logger is registered twice and
  // the count must stay at 1.
  EXPECT_EQ(LogConsole::instance().loggerCount(), 1);
  EXPECT_TRUE(LogConsole::instance().isOn());
}

}  // namespace
}  // namespace qv::core
