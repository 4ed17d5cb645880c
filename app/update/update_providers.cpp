#include "app/update/update_providers.h"

#include "core/services/service_providers.h"
#include "core/services/startup_providers.h"
#include "platform/device/app_lifecycle.h"
#include "platform/device/url_launcher.h"

namespace qv::app {
namespace {

platform::async::Task<AppUpdateCheck> ready(AppUpdateCheck check) { co_return check; }

}  // namespace

platform::device::AppLifecycle* sharedAppLifecycle() {
  static platform::device::QtAppLifecycle lifecycle;
  return &lifecycle;
}

platform::device::UrlLauncher* sharedUrlLauncher() {
  static platform::device::DesktopUrlLauncher launcher;
  return &launcher;
}

AppUpdateRepository appUpdateRepositoryOf(platform::state::Ref& ref) {
  return AppUpdateRepository(*ref.watch(core::firebaseRemoteConfigProvider));
}

platform::async::Task<AppUpdateCheck> appUpdateCheckOf(platform::state::Ref& ref) {
  const core::DeviceInfo device = ref.watch(core::deviceInfoProvider);
  if (!device.packageInfo || device.packageInfo->version.isEmpty()) return ready(noUpdate());
  const AppUpdateRepository repository = ref.watch(appUpdateRepositoryProvider);
  return repository.fetchUpdateCheck(installedBuildOf(device.packageInfo->buildNumber), device.packageInfo->version);
}

}  // namespace qv::app
