/*
 * Describes the running program from its build settings and its executable file. The build number
 * is derived from the version, so an unusable version makes readPackageInfo throw as well.
 */
#include "platform/device/package_info.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>

#include "config/build_settings.h"
#include "platform/device/device_error.h"

namespace qv::platform::device {

QString buildNumberForVersion(const QString& version) {
  static const QRegularExpression shape("^(\\d+)\\.(\\d{1,2})\\.(\\d{1,2})$");
  const QRegularExpressionMatch match = shape.match(version);
  // The major part is held to six digits. The largest result is then 999999 * 10000 + 9999 =
  // 9999999999, too big for a 32-bit int, hence the qint64.
  if (!match.hasMatch() || match.captured(1).size() > 6) {
    throw DeviceError("invalid-version", QString("'%1' is not a version of the form major.minor.patch").arg(version));
  }
  const qint64 number =
      match.captured(1).toLongLong() * 10000 + match.captured(2).toInt() * 100 + match.captured(3).toInt();
  return QString::number(number);
}

PackageInfo readPackageInfo() {
  PackageInfo info;
  info.appName = QStringLiteral("Quorvale");
  info.packageName = QString::fromUtf8(qv::build::kBundleId);
  info.version = QString::fromUtf8(qv::build::kVersion);
  info.buildNumber = buildNumberForVersion(info.version);
  const QFileInfo program(QCoreApplication::applicationFilePath());
  if (program.exists()) {
    const QDateTime born = program.birthTime();
    // Not every file system records a birth time; the last change then stands in for it.
    info.installTime = born.isValid() ? born : program.lastModified();
    info.updateTime = program.lastModified();
  }
  return info;
}

}  // namespace qv::platform::device
