/*
 * Appends each written event to a public vector, or throws before storing it while a failure
 * message is set.
 */
#include "platform/analytics/testing/recording_analytics_sink.h"

#include "platform/analytics/analytics_error.h"

namespace qv::platform::analytics {

void RecordingAnalyticsSink::write(const AnalyticsEvent& event) {
  if (m_failure) throw AnalyticsError("unavailable", *m_failure);
  events.push_back(event);
}

}  // namespace qv::platform::analytics
