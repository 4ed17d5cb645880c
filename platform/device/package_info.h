#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace qv::platform::device {

// What the running program knows about its own package.
struct PackageInfo {
  QString appName;
  QString packageName;  // the bundle identifier of this build's environment
  QString version;      // a semantic version, e.g. "1.0.0"
  QString buildNumber;  // whole number as text, see buildNumberForVersion
  QString buildSignature;
  std::optional<QString> installerStore;
  std::optional<QDateTime> installTime;
  std::optional<QDateTime> updateTime;
};

// Reads this build's package information; throws DeviceError when the build
// carries no usable version.
PackageInfo readPackageInfo();

// The build number a version gets: major * 10000 + minor * 100 + patch, so
// that build numbers rise with versions ("1.2.3" -> "10203"). Throws
// DeviceError "invalid-version" for a text that is not major.minor.patch with
// minor and patch below 100.
QString buildNumberForVersion(const QString& version);

}  // namespace qv::platform::device
