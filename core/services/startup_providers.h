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
extern const platform::state::Provider<AppEnvironment> environmentProvider;
extern const platform::state::Provider<platform::device::PreferencesStore*> sharedPreferencesProvider;
extern const platform::state::Provider<DeviceInfo> deviceInfoProvider;

}  // namespace qv::core
