#pragma once

#include <vector>

#include "platform/crash/crash_sink.h"

namespace qv::platform::crash {

// Keeps the reports in memory.
class RecordingCrashSink final : public CrashSink {
 public:
  void write(const CrashRecord& record) override;
  std::vector<CrashRecord> records;
};

}  // namespace qv::platform::crash
