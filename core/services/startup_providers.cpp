/*
 * Declares the environment, the preferences store and the device information as providers whose
 * create functions only throw, so a container must override them before they are read.
 */
#include "core/services/startup_providers.h"

namespace qv::core {

// The return type is spelled out because a lambda that only throws would otherwise be deduced to
// return void.
const platform::state::Provider<AppEnvironment> environmentProvider("environmentProvider",
                                                                    [](platform::state::Ref&) -> AppEnvironment {
                                                                      throw UnimplementedError();
                                                                    });
// An override supplies a raw pointer, so whoever builds the container keeps the store alive.
const platform::state::Provider<platform::device::PreferencesStore*> sharedPreferencesProvider(
    "sharedPreferencesProvider",
    [](platform::state::Ref&) -> platform::device::PreferencesStore* { throw UnimplementedError(); });
const platform::state::Provider<DeviceInfo> deviceInfoProvider("deviceInfoProvider",
                                                               [](platform::state::Ref&) -> DeviceInfo {
                                                                 throw UnimplementedError();
                                                               });

}  // namespace qv::core
