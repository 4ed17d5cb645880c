/*
 * Plays back the status or failure set in its fields; checkStatus() reads them after the delay, so
 * a test may change them mid-check.
 */
#include "platform/codepush/testing/recording_code_push_updater.h"

namespace qv::platform::codepush {

async::Task<UpdateStatus> RecordingCodePushUpdater::checkStatus() {
  ++checks;
  ++checksRunning;
  co_await async::delay(latency, m_clock);
  // Lowered before the throw so that a failed check does not stay counted as running.
  --checksRunning;
  if (failure) throw CodePushError("failed", *failure);
  co_return UpdateStatus(status);
}

async::Task<> RecordingCodePushUpdater::downloadUpdate() {
  if (failure) throw CodePushError("failed", *failure);
  ++downloads;
  co_return;
}

}  // namespace qv::platform::codepush
