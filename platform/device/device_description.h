#pragma once

#include <QString>

namespace qv::platform::device {

// The machine the app runs on.
struct DeviceDescription {
  QString osName;     // e.g. "macos", "debian"
  QString osVersion;  // e.g. "14.2", "12"
  QString prettyOsName;
  QString model;  // the hardware model where the system names one, else the CPU architecture
};

DeviceDescription readDeviceDescription();

}  // namespace qv::platform::device
