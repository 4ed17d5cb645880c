#pragma once

#include "app/update/app_update_info.h"
#include "app/update/app_update_repository.h"
#include "platform/state/providers.h"

namespace qv::platform::device {
class AppLifecycle;
class UrlLauncher;
}  // namespace qv::platform::device

namespace qv::app {

// The process's lifecycle notices and its opener of addresses.
platform::device::AppLifecycle* sharedAppLifecycle();
platform::device::UrlLauncher* sharedUrlLauncher();
inline const auto appLifecycleProvider = platform::state::Provider<platform::device::AppLifecycle*>(
    "appLifecycleProvider", [](platform::state::Ref&) { return sharedAppLifecycle(); });
inline const auto urlLauncherProvider = platform::state::Provider<platform::device::UrlLauncher*>(
    "urlLauncherProvider", [](platform::state::Ref&) { return sharedUrlLauncher(); });

AppUpdateRepository appUpdateRepositoryOf(platform::state::Ref& ref);
inline const auto appUpdateRepositoryProvider =
    platform::state::Provider<AppUpdateRepository>("appUpdateRepositoryProvider", appUpdateRepositoryOf);

// The installed app against the remote configuration; no update when the
// package information or its version is missing. Invalidate to check again.
platform::async::Task<AppUpdateCheck> appUpdateCheckOf(platform::state::Ref& ref);
inline const auto appUpdateCheckProvider =
    platform::state::FutureProvider<AppUpdateCheck>("appUpdateCheckProvider", appUpdateCheckOf);

}  // namespace qv::app
