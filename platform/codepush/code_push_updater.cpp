/*
 * Answers with fixed results, contacting no service, through one instance shared by the process.
 */
#include "platform/codepush/code_push_updater.h"

namespace qv::platform::codepush {

async::Task<UpdateStatus> LocalCodePushUpdater::checkStatus() { co_return UpdateStatus::upToDate; }

async::Task<> LocalCodePushUpdater::downloadUpdate() {
  throw CodePushError("no-patch", "This build has no newer patch to download");
  // Keeps this a coroutine, so the error travels in the task instead of leaving the call itself.
  co_return;
}

CodePushUpdater& sharedCodePushUpdater() {
  static LocalCodePushUpdater updater;
  return updater;
}

}  // namespace qv::platform::codepush
