#include "platform/analytics/analytics_sink.h"

#include <QJsonObject>

#include "platform/analytics/analytics_error.h"
#include "platform/device/json_lines_file.h"

namespace qv::platform::analytics {

void FileAnalyticsSink::write(const AnalyticsEvent& event) { device::appendJsonLine(filePath_, event.toJson()); }

void RecordingAnalyticsSink::write(const AnalyticsEvent& event) {
  if (failure_) throw AnalyticsError("unavailable", *failure_);
  events.push_back(event);
}

}  // namespace qv::platform::analytics
