/*
 * Provides the update check as a chain: remote configuration feeds the repository, the repository
 * and the device's package information feed appUpdateCheckProvider, and LatestUpdateCheck keeps
 * the last finished result of that. Screens that must not flicker during a re-check read the end
 * of the chain, while a new check is started by invalidating the middle.
 */
#include "app/update/update_providers.h"

#include "core/services/service_providers.h"
#include "core/services/startup_providers.h"
#include "platform/device/app_lifecycle.h"

namespace qv::app {
namespace {

// Wraps a known answer as a task. appUpdateCheckOf is a plain function, not a coroutine, so it
// reads its providers before returning and needs a task for its early exit too.
platform::async::Task<AppUpdateCheck> ready(AppUpdateCheck check) { co_return check; }

}  // namespace

platform::device::AppLifecycle* sharedAppLifecycle() {
  // Built on the first call and shared by all callers, who must not delete it.
  static platform::device::QtAppLifecycle lifecycle;
  return &lifecycle;
}

AppUpdateRepository appUpdateRepositoryOf(platform::state::Ref& ref) {
  return AppUpdateRepository(*ref.watch(core::firebaseRemoteConfigProvider));
}

platform::async::Task<AppUpdateCheck> appUpdateCheckOf(platform::state::Ref& ref) {
  const core::DeviceInfo device = ref.watch(core::deviceInfoProvider);
  // Leaves before the repository is watched, so without a version the remote configuration is not
  // consulted.
  if (!device.packageInfo || device.packageInfo->version.isEmpty()) return ready(noUpdate());
  const AppUpdateRepository repository = ref.watch(appUpdateRepositoryProvider);
  return repository.fetchUpdateCheck(installedBuildOf(device.packageInfo->buildNumber), device.packageInfo->version);
}

std::optional<AppUpdateCheck> LatestUpdateCheck::build() {
  const auto settled = [](const platform::state::AsyncValue<AppUpdateCheck>& check) -> std::optional<AppUpdateCheck> {
    // A check that is running again may still carry its earlier value, so a value counts only once
    // loading is over.
    if (const AppUpdateCheck* result = check.value(); result && !check.isLoading()) return *result;
    return std::nullopt;
  };
  ref().listen(appUpdateCheckProvider,
               [this, settled](const auto*, const platform::state::AsyncValue<AppUpdateCheck>& next) {
                 // An empty result is ignored rather than stored, which is how the previous answer
                 // outlasts a re-check.
                 if (std::optional<AppUpdateCheck> result = settled(next)) setState(std::move(result));
               });
  // Covers a check that had already finished before this notifier was built.
  return settled(ref().read(appUpdateCheckProvider));
}

const platform::state::Provider<platform::device::AppLifecycle*> appLifecycleProvider("appLifecycleProvider",
                                                                                      [](platform::state::Ref&) {
                                                                                        return sharedAppLifecycle();
                                                                                      });
const platform::state::Provider<AppUpdateRepository> appUpdateRepositoryProvider("appUpdateRepositoryProvider",
                                                                                 appUpdateRepositoryOf);
const platform::state::FutureProvider<AppUpdateCheck> appUpdateCheckProvider("appUpdateCheckProvider",
                                                                             appUpdateCheckOf);
const platform::state::NotifierProvider<LatestUpdateCheck> latestUpdateCheckProvider("latestUpdateCheckProvider");

}  // namespace qv::app
