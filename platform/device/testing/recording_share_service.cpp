/*
 * Records shared files and texts and answers with the configured result, so a test can play
 * through any outcome.
 */
#include "platform/device/testing/recording_share_service.h"

#include "platform/device/device_error.h"

namespace qv::platform::device {

async::Task<ShareResult> RecordingShareService::shareFile(QByteArray bytes, QString fileName, QString contentType) {
  files.push_back({std::move(bytes), std::move(fileName), std::move(contentType)});
  co_return ShareResult(result);
}

async::Task<ShareResult> RecordingShareService::shareText(QString text, QString subject) {
  // Thrown before recording, so a refused text leaves no entry in texts.
  if (text.isEmpty()) throw DeviceError("invalid-argument", "There is no text to share");
  texts.push_back({std::move(text), std::move(subject)});
  co_return ShareResult(result);
}

}  // namespace qv::platform::device
