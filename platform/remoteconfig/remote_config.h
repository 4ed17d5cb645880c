#pragma once

#include <QString>
#include <chrono>
#include <memory>
#include <optional>

#include "platform/async/clock.h"
#include "platform/async/task.h"
#include "platform/remoteconfig/remote_config_source.h"

namespace qv::platform::remoteconfig {

struct RemoteConfigSettings {
  std::chrono::milliseconds fetchTimeout = std::chrono::minutes(1);
  std::chrono::milliseconds minimumFetchInterval = std::chrono::hours(12);
};

// Remote configuration: defaults set by the app, values fetched from a
// source and activated over them.
class RemoteConfig {
 public:
  explicit RemoteConfig(std::shared_ptr<RemoteConfigSource> source, async::Clock& clock = async::Clock::system());

  // The process's instance over remote-config.json in the data folder;
  // created on first use.
  static RemoteConfig& shared();

  void setDefaults(ConfigValues defaults) { m_defaults = std::move(defaults); }
  void setConfigSettings(RemoteConfigSettings settings) { m_settings = settings; }
  const RemoteConfigSettings& configSettings() const { return m_settings; }

  // Fetches and activates the source's values. Within the minimum fetch
  // interval of the last successful fetch nothing is fetched and the values
  // already active stay; the result is then false. Fails with
  // RemoteConfigError ("timeout" after the fetch time-out, or the source's
  // error); the active values are unchanged by a failure.
  async::Task<bool> fetchAndActivate();

  // The active value, else the default, else the empty text.
  QString getString(const QString& key) const;

  std::optional<std::chrono::system_clock::time_point> lastFetchTime() const { return m_lastFetchTime; }

 private:
  std::shared_ptr<RemoteConfigSource> m_source;
  async::Clock& m_clock;
  RemoteConfigSettings m_settings;
  ConfigValues m_defaults;
  ConfigValues m_active;
  std::optional<std::chrono::system_clock::time_point> m_lastFetchTime;
};

}  // namespace qv::platform::remoteconfig
