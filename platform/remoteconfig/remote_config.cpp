#include "platform/remoteconfig/remote_config.h"

#include <QDir>

#include "platform/device/app_directories.h"
#include "platform/remoteconfig/remote_config_error.h"

namespace qv::platform::remoteconfig {

RemoteConfig::RemoteConfig(std::shared_ptr<RemoteConfigSource> source, async::Clock& clock)
    : source_(std::move(source)), clock_(clock) {}

RemoteConfig& RemoteConfig::shared() {
  static RemoteConfig config(std::make_shared<OverrideFileSource>(QDir(device::dataFolder()).filePath("remote-config.json")));
  return config;
}

async::Task<bool> RemoteConfig::fetchAndActivate() {
  const auto started = clock_.now();
  if (lastFetchTime_ && started - *lastFetchTime_ < settings_.minimumFetchInterval) co_return false;
  ConfigValues fetched;
  try {
    fetched = co_await async::withTimeout(source_->fetch(), settings_.fetchTimeout, clock_);
  } catch (const async::TimeoutError&) {
    throw RemoteConfigError("timeout", QString("The configuration fetch took longer than %1 ms")
                                           .arg(settings_.fetchTimeout.count()));
  }
  active_ = std::move(fetched);
  lastFetchTime_ = started;
  co_return true;
}

QString RemoteConfig::getString(const QString& key) const {
  if (const auto it = active_.find(key); it != active_.end()) return it->second;
  if (const auto it = defaults_.find(key); it != defaults_.end()) return it->second;
  return {};
}

}  // namespace qv::platform::remoteconfig
