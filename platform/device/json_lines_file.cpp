#include "platform/device/json_lines_file.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include "platform/device/app_directories.h"
#include "platform/device/device_error.h"

namespace qv::platform::device {

void appendJsonLine(const QString& filePath, const QJsonObject& object) {
  const auto fail = [&](const QString& why) {
    throw DeviceError("write-failed", QString("Could not append to %1: %2").arg(filePath, why));
  };
  const QString folder = QFileInfo(filePath).absolutePath();
  if (!QFileInfo::exists(folder)) {
    try {
      ensurePrivateFolder(folder);
    } catch (const DeviceError& error) {
      fail(error.what());
    }
  }
  QFile file(filePath);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Append, QFile::ReadOwner | QFile::WriteOwner))
    fail(file.errorString());
  const QByteArray line = QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
  if (file.write(line) != line.size() || !file.flush()) fail(file.errorString());
}

}  // namespace qv::platform::device
