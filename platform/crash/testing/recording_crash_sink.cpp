/*
 * Keeps a copy of each report, in the order written.
 */
#include "platform/crash/testing/recording_crash_sink.h"

namespace qv::platform::crash {

void RecordingCrashSink::write(const CrashRecord& record) { records.push_back(record); }

}  // namespace qv::platform::crash
