#pragma once

#include <QString>
#include <optional>

#include "app/update/app_update_info.h"
#include "platform/async/task.h"

namespace qv::platform::remoteconfig {
class RemoteConfig;
}

namespace qv::app {

// The update check over the remote configuration.
class AppUpdateRepository {
 public:
  explicit AppUpdateRepository(platform::remoteconfig::RemoteConfig& remoteConfig) : m_remoteConfig(&remoteConfig) {}

  // Fetches (at most once an hour, 20 seconds at most) and compares
  // "app_update" with the installed version; an absent or empty value means
  // no update. Fails on a failed fetch and as appUpdateInfoFromJson and
  // compareWithInstalled do.
  platform::async::Task<AppUpdateCheck> fetchUpdateCheck(std::optional<int> installedBuild,
                                                         QString installedVersion) const;

  bool operator==(const AppUpdateRepository&) const = default;

 private:
  platform::remoteconfig::RemoteConfig* m_remoteConfig;
};

}  // namespace qv::app
