/*
 * Writes a report as one JSON line to the sink's file.
 */
#include "platform/crash/crash_sink.h"

#include <QJsonObject>

#include "platform/device/json_lines_file.h"

namespace qv::platform::crash {

void FileCrashSink::write(const CrashRecord& record) { device::appendJsonLine(m_filePath, record.toJson()); }

}  // namespace qv::platform::crash
