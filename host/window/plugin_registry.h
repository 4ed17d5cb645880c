#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace qv::platform::channels {
class ChannelRegistry;
}

namespace qv::host {

// What one plug-in is handed when it registers: the channels it serves its
// handlers on, and a place to keep its instance for the life of the process.
class PluginRegistrar {
 public:
  PluginRegistrar(platform::channels::ChannelRegistry& messenger, std::vector<std::shared_ptr<void>>& kept)
      : m_messenger(messenger), m_kept(kept) {}
  platform::channels::ChannelRegistry& messenger() const { return m_messenger; }
  void keep(std::shared_ptr<void> instance) const { m_kept.push_back(std::move(instance)); }

 private:
  platform::channels::ChannelRegistry& m_messenger;
  std::vector<std::shared_ptr<void>>& m_kept;
};

// A plug-in's native side: its class name and its registration.
struct HostPlugin {
  QString className;
  std::function<void(const PluginRegistrar&)> registerWith;
};

// Hands out registrars under the plug-ins' class names, in the order asked,
// and keeps what they register.
class PluginRegistry {
 public:
  explicit PluginRegistry(platform::channels::ChannelRegistry& messenger) : m_messenger(messenger) {}
  PluginRegistrar registrarForPlugin(const QString& className);
  const QStringList& registeredPlugins() const { return m_registered; }

 private:
  platform::channels::ChannelRegistry& m_messenger;
  QStringList m_registered;
  std::vector<std::shared_ptr<void>> m_kept;
};

// The native services the app reaches, each registered once at window
// start-up in this fixed order.
std::vector<HostPlugin> generatedPlugins();

}  // namespace qv::host
