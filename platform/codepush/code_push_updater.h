#pragma once

#include "platform/async/task.h"
#include "platform/device/service_error.h"

namespace qv::platform::codepush {

// The installed patch compared with the patch service.
enum class UpdateStatus { upToDate, outdated, restartRequired, unavailable };

// "no-patch" when there is nothing to download, "failed" for a failed check
// or download.
class CodePushError : public device::ServiceError {
 public:
  using ServiceError::ServiceError;
};

// The code-push patch updater: whether the patch service is in the running
// build, the status of the installed patch, and the download of a newer one.
class CodePushUpdater {
 public:
  virtual ~CodePushUpdater() = default;
  virtual bool isAvailable() const = 0;
  virtual async::Task<UpdateStatus> checkStatus() = 0;
  virtual async::Task<> downloadUpdate() = 0;
};

// This machine's builds carry no patch service: not available, always up to
// date, nothing to download.
class LocalCodePushUpdater final : public CodePushUpdater {
 public:
  bool isAvailable() const override { return false; }
  async::Task<UpdateStatus> checkStatus() override;
  async::Task<> downloadUpdate() override;
};

// The process's updater, created on first use.
CodePushUpdater& sharedCodePushUpdater();

}  // namespace qv::platform::codepush
