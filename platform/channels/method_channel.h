#pragma once

#include "platform/async/task.h"

#include <QString>

#include "platform/channels/value.h"

namespace qv::platform::channels {

namespace async = qv::platform::async;

class ChannelRegistry;

// The app's end of a named channel to the host.
class MethodChannel {
 public:
  // The registry must outlive the channel's calls.
  MethodChannel(QString name, ChannelRegistry& registry);

  const QString& name() const { return m_name; }

  // The host's answer. Fails with PlatformError for an error answer,
  // NotImplementedError for a method the host does not know and
  // MissingPluginError when no handler serves the channel.
  async::Task<Value> invokeMethod(QString method, Value arguments = {}) const;

 private:
  QString m_name;
  ChannelRegistry* m_registry;
};

}  // namespace qv::platform::channels
