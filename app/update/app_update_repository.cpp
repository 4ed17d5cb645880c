/*
 * Fetches the remote configuration under a time limit and a minimum interval, then hands its
 * "app_update" text to the parser and the comparison, whose errors pass through to the caller.
 */
#include "app/update/app_update_repository.h"

#include "platform/remoteconfig/remote_config.h"

namespace qv::app {

platform::async::Task<AppUpdateCheck> AppUpdateRepository::fetchUpdateCheck(std::optional<int> installedBuild,
                                                                            QString installedVersion) const {
  // Copied before the suspension, so the rest of the coroutine does not go through this; the
  // RemoteConfig itself must outlive the task.
  platform::remoteconfig::RemoteConfig* config = m_remoteConfig;
  platform::remoteconfig::RemoteConfigSettings settings;
  settings.fetchTimeout = std::chrono::seconds(20);
  settings.minimumFetchInterval = std::chrono::hours(1);
  // Set before the fetch, which runs under these limits.
  config->setConfigSettings(settings);
  co_await config->fetchAndActivate();
  const QString text = config->getString(QStringLiteral("app_update"));
  if (text.isEmpty()) co_return noUpdate();
  const AppUpdateInfo info = appUpdateInfoFromJson(text);
  co_return compareWithInstalled(info, installedVersion, installedBuild);
}

}  // namespace qv::app
