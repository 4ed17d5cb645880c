/*
 * Appends each event's JSON form as one line to the sink's file.
 */
#include "platform/analytics/analytics_sink.h"

#include <QJsonObject>

#include "platform/device/json_lines_file.h"

namespace qv::platform::analytics {

void FileAnalyticsSink::write(const AnalyticsEvent& event) { device::appendJsonLine(m_filePath, event.toJson()); }

}  // namespace qv::platform::analytics
