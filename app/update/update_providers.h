#pragma once

#include "app/update/app_update_info.h"
#include "app/update/app_update_repository.h"
#include "features/accounts/state/url_launcher_provider.h"
#include "platform/state/notifier.h"
#include "platform/state/providers.h"

namespace qv::platform::device {
class AppLifecycle;
}  // namespace qv::platform::device

namespace qv::app {

// The process's lifecycle notices.
platform::device::AppLifecycle* sharedAppLifecycle();
inline const auto appLifecycleProvider = platform::state::Provider<platform::device::AppLifecycle*>(
    "appLifecycleProvider", [](platform::state::Ref&) { return sharedAppLifecycle(); });
// The one opener of addresses, shared with the settings area's pages, so a
// test that records it records every page's.
using accounts::urlLauncherProvider;

AppUpdateRepository appUpdateRepositoryOf(platform::state::Ref& ref);
inline const auto appUpdateRepositoryProvider =
    platform::state::Provider<AppUpdateRepository>("appUpdateRepositoryProvider", appUpdateRepositoryOf);

// The installed app against the remote configuration; no update when the
// package information or its version is missing. Invalidate to check again.
platform::async::Task<AppUpdateCheck> appUpdateCheckOf(platform::state::Ref& ref);
inline const auto appUpdateCheckProvider =
    platform::state::FutureProvider<AppUpdateCheck>("appUpdateCheckProvider", appUpdateCheckOf);

// The result of the latest check that succeeded, none before any: a running
// or failed re-check leaves it as it was. Listening to the check keeps it
// running.
class LatestUpdateCheck : public platform::state::Notifier<std::optional<AppUpdateCheck>> {
 public:
  std::optional<AppUpdateCheck> build() override;
};
inline const auto latestUpdateCheckProvider =
    platform::state::NotifierProvider<LatestUpdateCheck>("latestUpdateCheckProvider");

}  // namespace qv::app
