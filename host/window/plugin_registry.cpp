#include "host/window/plugin_registry.h"

#include "platform/messaging/local_messaging.h"

namespace qv::host {

PluginRegistrar PluginRegistry::registrarForPlugin(const QString& className) {
  m_registered << className;
  return PluginRegistrar(m_messenger, m_kept);
}

std::vector<HostPlugin> generatedPlugins() {
  return {
      // The installation attaches to the push gateway now, so pushes to its
      // token arrive from the first frame, not from the app's first use.
      HostPlugin{QStringLiteral("MessagingPlugin"),
                 [](const PluginRegistrar&) { platform::messaging::LocalMessaging::shared(); }},
  };
}

}  // namespace qv::host
