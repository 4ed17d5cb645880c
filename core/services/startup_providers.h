#pragma once

#include <optional>

#include "core/services/app_environment.h"
#include "core/services/unimplemented_error.h"
#include "platform/device/device_description.h"
#include "platform/device/package_info.h"
#include "platform/state/providers.h"

namespace qv::platform::device {
class PreferencesStore;
}

namespace qv::core {

// What start-up gathers about the app and the machine; each part is absent
// when its lookup failed. The phone-shaped descriptions of other hosts are
// always absent on the desktop, so only the desktop's own is kept.
struct DeviceInfo {
  std::optional<platform::device::PackageInfo> packageInfo;
  std::optional<platform::device::DeviceDescription> device;
};

// The three values start-up overrides when it builds the container; read
// without the override, each throws UnimplementedError.
inline const auto environmentProvider = platform::state::Provider<AppEnvironment>(
    "environmentProvider", [](platform::state::Ref&) -> AppEnvironment { throw UnimplementedError(); });
inline const auto sharedPreferencesProvider = platform::state::Provider<platform::device::PreferencesStore*>(
    "sharedPreferencesProvider",
    [](platform::state::Ref&) -> platform::device::PreferencesStore* { throw UnimplementedError(); });
inline const auto deviceInfoProvider = platform::state::Provider<DeviceInfo>(
    "deviceInfoProvider", [](platform::state::Ref&) -> DeviceInfo { throw UnimplementedError(); });

}  // namespace qv::core
