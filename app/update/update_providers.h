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
extern const platform::state::Provider<platform::device::AppLifecycle*> appLifecycleProvider;
// The one opener of addresses, shared with the settings area's pages, so a
// test that records it records every page's.
using accounts::urlLauncherProvider;

AppUpdateRepository appUpdateRepositoryOf(platform::state::Ref& ref);
extern const platform::state::Provider<AppUpdateRepository> appUpdateRepositoryProvider;

// The installed app against the remote configuration; no update when the
// package information or its version is missing. Invalidate to check again.
platform::async::Task<AppUpdateCheck> appUpdateCheckOf(platform::state::Ref& ref);
extern const platform::state::FutureProvider<AppUpdateCheck> appUpdateCheckProvider;

// The result of the latest check that succeeded, none before any: a running
// or failed re-check leaves it as it was. Listening to the check keeps it
// running.
class LatestUpdateCheck : public platform::state::Notifier<std::optional<AppUpdateCheck>> {
 public:
  std::optional<AppUpdateCheck> build() override;
};
extern const platform::state::NotifierProvider<LatestUpdateCheck> latestUpdateCheckProvider;

}  // namespace qv::app
