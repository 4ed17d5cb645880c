/*
 * Loads a picked file whole into memory, from a plain path or a file address, and turns open and
 * read errors into one exception type.
 */
#include "core/services/picked_file.h"

#include <QFile>
#include <QUrl>

#include "platform/device/device_error.h"

namespace qv::core {

QByteArray readPickedFileBytes(const QString& pickedFile) {
  const QUrl url(pickedFile);
  const QString path = url.isLocalFile() ? url.toLocalFile() : pickedFile;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    throw platform::device::DeviceError(QStringLiteral("read-failed"), file.errorString());
  }
  QByteArray bytes = file.readAll();
  // readAll returns whatever it got even when reading fails partway, so only the error state tells
  // a cut-off result from a complete one.
  if (file.error() != QFileDevice::NoError) {
    throw platform::device::DeviceError(QStringLiteral("read-failed"), file.errorString());
  }
  return bytes;
}

}  // namespace qv::core
