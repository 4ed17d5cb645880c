#pragma once

#include <chrono>
#include <optional>

#include "platform/async/clock.h"
#include "platform/codepush/code_push_updater.h"

namespace qv::platform::codepush {

// A controllable updater: set availability and status, make each
// check take `latency` on a clock, make calls fail, and count the calls.
class RecordingCodePushUpdater final : public CodePushUpdater {
 public:
  explicit RecordingCodePushUpdater(async::Clock& clock = async::Clock::system()) : m_clock(clock) {}

  bool isAvailable() const override { return available; }
  async::Task<UpdateStatus> checkStatus() override;
  async::Task<> downloadUpdate() override;

  bool available = true;
  UpdateStatus status = UpdateStatus::upToDate;
  std::chrono::milliseconds latency{0};
  std::optional<QString> failure;  // makes checks and downloads fail with CodePushError "failed"
  int checks = 0;
  int checksRunning = 0;
  int downloads = 0;

 private:
  async::Clock& m_clock;
};

}  // namespace qv::platform::codepush
