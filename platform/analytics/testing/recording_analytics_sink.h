#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "platform/analytics/analytics_sink.h"

namespace qv::platform::analytics {

// Keeps the events in memory; failWith makes every write fail with
// AnalyticsError "unavailable" until cleared.
class RecordingAnalyticsSink final : public AnalyticsSink {
 public:
  void write(const AnalyticsEvent& event) override;
  void failWith(QString message) { m_failure = std::move(message); }
  void clearFailure() { m_failure.reset(); }

  std::vector<AnalyticsEvent> events;

 private:
  std::optional<QString> m_failure;
};

}  // namespace qv::platform::analytics
