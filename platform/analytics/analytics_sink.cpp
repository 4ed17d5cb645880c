#include "platform/analytics/analytics_sink.h"

#include <QJsonObject>

#include "platform/analytics/analytics_error.h"
#include "platform/device/json_lines_file.h"

namespace qv::platform::analytics {

void FileAnalyticsSink::write(const AnalyticsEvent& event) { device::appendJsonLine(m_filePath, event.toJson()); }

void RecordingAnalyticsSink::write(const AnalyticsEvent& event) {
  if (m_failure) throw AnalyticsError("unavailable", *m_failure);
  events.push_back(event);
}

}  // namespace qv::platform::analytics
