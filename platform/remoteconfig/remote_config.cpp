/*
 * Looks a key up in two maps, the fetched values before the defaults, and swaps the fetched map
 * whole after a successful fetch. A failure leaves both that map and the fetch time alone, so the
 * next call is not held back by it.
 */
#include "platform/remoteconfig/remote_config.h"

#include <QDir>

#include "platform/device/app_directories.h"
#include "platform/remoteconfig/remote_config_error.h"

namespace qv::platform::remoteconfig {

RemoteConfig::RemoteConfig(std::shared_ptr<RemoteConfigSource> source, async::Clock& clock)
    : m_source(std::move(source)), m_clock(clock) {}

RemoteConfig& RemoteConfig::shared() {
  static RemoteConfig config(
      std::make_shared<OverrideFileSource>(QDir(device::dataFolder()).filePath("remote-config.json")));
  return config;
}

async::Task<bool> RemoteConfig::fetchAndActivate() {
  const auto started = m_clock.now();
  if (m_lastFetchTime && started - *m_lastFetchTime < m_settings.minimumFetchInterval) co_return false;
  ConfigValues fetched;
  try {
    // Only the time-out is translated below; the source's own errors pass through to the caller.
    fetched = co_await async::withTimeout(m_source->fetch(), m_settings.fetchTimeout, m_clock);
  } catch (const async::TimeoutError&) {
    throw RemoteConfigError(
        "timeout", QString("The configuration fetch took longer than %1 ms").arg(m_settings.fetchTimeout.count()));
  }
  // Replaced, not merged: a key missing from the new answer falls back to its default.
  m_active = std::move(fetched);
  // The interval runs from the fetch's start: with 12 h and a start at 08:00, 20:00 fetches again.
  m_lastFetchTime = started;
  co_return true;
}

QString RemoteConfig::getString(const QString& key) const {
  if (const auto it = m_active.find(key); it != m_active.end()) return it->second;
  if (const auto it = m_defaults.find(key); it != m_defaults.end()) return it->second;
  return {};
}

}  // namespace qv::platform::remoteconfig
