/*
 * Shares a file by saving it where a panel says, and a text by putting it on the clipboard. A
 * cancelled panel is a normal result, while a failed write or an empty text raises DeviceError.
 */
#include "platform/device/share_service.h"

#include <QMimeDatabase>
#include <QSaveFile>

#include "platform/device/clipboard.h"
#include "platform/device/device_error.h"
#include "platform/device/file_panels.h"

namespace qv::platform::device {
namespace {

// Prefers the suffixes of the content type. Without any, the suffix of the file name is used, so
// "standings.csv" gives "CSV files"; an empty list means no filter.
QList<FileFilter> filtersFor(const QString& contentType, const QString& fileName) {
  const QMimeType type = QMimeDatabase().mimeTypeForName(contentType);
  if (type.isValid() && !type.suffixes().isEmpty()) return {FileFilter{type.comment(), type.suffixes()}};
  const QString suffix = QMimeDatabase().suffixForFileName(fileName);
  if (!suffix.isEmpty()) return {FileFilter{suffix.toUpper() + " files", {suffix}}};
  return {};
}

void checkText(const QString& text) {
  if (text.isEmpty()) throw DeviceError("invalid-argument", "There is no text to share");
}

}  // namespace

async::Task<ShareResult> DesktopShareService::shareFile(QByteArray bytes, QString fileName, QString contentType) {
  const std::optional<QString> path =
      co_await m_panels.saveFile("Save " + fileName, fileName, filtersFor(contentType, fileName));
  if (!path) co_return ShareResult::dismissed;
  QSaveFile file(*path);
  // QSaveFile writes to a temporary file and replaces the target only in commit(), so a failed
  // write leaves an existing file untouched.
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    throw DeviceError("write-failed", QString("Could not save %1: %2").arg(*path, file.errorString()));
  }
  co_return ShareResult::shared;
}

async::Task<ShareResult> DesktopShareService::shareText(QString text, QString /*subject*/) {
  // Checked first, so that an empty text does not wipe what the user had copied.
  checkText(text);
  m_clipboard.setText(text);
  co_return ShareResult::copied;
}

}  // namespace qv::platform::device
