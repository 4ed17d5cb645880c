/*
 * Encodes the text and waits until the share service is done with it.
 */
#include "features/import/state/save_csv_file.h"

#include "platform/device/share_service.h"

namespace qv::importing {

// The service is held by reference across the await, so it must outlive the task.
platform::async::Task<> saveCsvFile(platform::device::ShareService& share, QString text, QString fileName) {
  QByteArray bytes = text.toUtf8();
  const QString contentType = QStringLiteral("text/csv");
  platform::async::Task<platform::device::ShareResult> sharing =
      share.shareFile(std::move(bytes), std::move(fileName), contentType);
  co_await sharing;
}

}  // namespace qv::importing
