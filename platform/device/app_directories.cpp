/*
 * Finds the environment's data folder and makes sure it exists with owner-only access before
 * returning its path. Each lookup repeats this, so a folder removed during the run is made again.
 */
#include "platform/device/app_directories.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include "config/build_settings.h"
#include "platform/device/device_error.h"

namespace qv::platform::device {

QString dataFolder() { return dataFolderFor(QString::fromUtf8(qv::build::kEnvironment)); }

QString dataFolderFor(const QString& environment) {
  const QString base = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  // With an empty base the folder would land relative to the working directory.
  if (base.isEmpty()) {
    throw DeviceError("no-data-location", "The platform names no application data location");
  }
  const QString path = QDir(base).filePath(environment);
  ensurePrivateFolder(path);
  return path;
}

void ensurePrivateFolder(const QString& path) {
  // Also succeeds when the folder exists already, so repeated calls are fine.
  if (!QDir().mkpath(path)) {
    throw DeviceError("folder-failed", QString("Could not create the folder %1").arg(path));
  }
  if (!QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
    throw DeviceError("folder-failed", QString("Could not restrict the folder %1 to its owner").arg(path));
  }
}

}  // namespace qv::platform::device
