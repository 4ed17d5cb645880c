/*
 * Describes the system through QSysInfo and reads the hardware model from a file that Linux
 * provides.
 */
#include "platform/device/device_description.h"

#include <QFile>
#include <QSysInfo>

namespace qv::platform::device {
namespace {

QString hardwareModel() {
  QFile dmi("/sys/devices/virtual/dmi/id/product_name");
  if (dmi.open(QIODevice::ReadOnly)) {
    const QString name = QString::fromUtf8(dmi.readAll()).trimmed();
    // A missing, unreadable or blank name falls through to the CPU architecture, for example
    // x86_64.
    if (!name.isEmpty()) return name;
  }
  return QSysInfo::currentCpuArchitecture();
}

}  // namespace

DeviceDescription readDeviceDescription() {
  return DeviceDescription{QSysInfo::productType(), QSysInfo::productVersion(), QSysInfo::prettyProductName(),
                           hardwareModel()};
}

}  // namespace qv::platform::device
