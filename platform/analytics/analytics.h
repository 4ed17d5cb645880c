#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "platform/analytics/analytics_event.h"
#include "platform/analytics/analytics_sink.h"
#include "platform/async/task.h"

namespace qv::platform::analytics {

// The analytics client: screen views and named events with parameters.
// Names follow the usual rules of analytics services: 1-40 letters, digits
// and underscores, starting with a letter, not starting with "firebase_",
// "google_" or "ga_"; at most 25 parameters. A rejected event fails with
// AnalyticsError "invalid-argument"; texts longer than 100 characters are
// cut to 100.
class Analytics {
 public:
  explicit Analytics(std::shared_ptr<AnalyticsSink> sink);

  // The process's client, writing to analytics.jsonl in the data folder;
  // created on first use.
  static Analytics& shared();

  async::Task<> logEvent(QString name, AnalyticsParameters parameters = {});
  // The "screen_view" event with "screen_name" and, when given, "screen_class".
  async::Task<> logScreenView(QString screenName, std::optional<QString> screenClass = std::nullopt);

 private:
  std::shared_ptr<AnalyticsSink> m_sink;
};

}  // namespace qv::platform::analytics
