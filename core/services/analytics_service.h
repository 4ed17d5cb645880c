#pragma once

#include <QString>

#include "core/services/service_providers.h"
#include "platform/analytics/analytics_event.h"
#include "platform/state/providers.h"

namespace qv::core {

// Screen views and named events, sent without waiting; a failure (a name the
// client refuses, a write error) is swallowed: nothing is logged or shown.
class AnalyticsService {
 public:
  explicit AnalyticsService(platform::analytics::Analytics& analytics) : m_analytics(&analytics) {}

  void logEvent(const QString& name, const platform::analytics::AnalyticsParameters& parameters = {}) const;
  void logScreenView(const QString& screenName) const;

 private:
  platform::analytics::Analytics* m_analytics;
};

// The process-wide service over the default analytics client, for the page
// builder's screen views.
AnalyticsService& sharedAnalyticsService();
// The standard "screen_view" with "screen_name" set to the page's full location.
void logScreenView(const QString& screenName);

extern const platform::state::Provider<AnalyticsService> analyticsServiceProvider;

// For controllers, after their action succeeded.
template <class Reader>
void logAnalyticsEvent(Reader& ref, const QString& name,
                       const platform::analytics::AnalyticsParameters& parameters = {}) {
  ref.read(analyticsServiceProvider).logEvent(name, parameters);
}

}  // namespace qv::core
