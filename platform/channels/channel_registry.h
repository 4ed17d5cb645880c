#pragma once

#include "platform/async/task.h"

#include <QHash>
#include <QString>
#include <functional>
#include <optional>

#include "platform/channels/method_call.h"
#include "platform/channels/value.h"

namespace qv::platform::channels {

namespace async = qv::platform::async;

// Answers one call: the result, or a thrown PlatformError (an error answer)
// or NotImplementedError (a method the handler does not know).
using MethodHandler = std::function<async::Task<Value>(MethodCall call)>;

// The host's handlers by channel name. The host owns it and hands it to the
// app library, whose channels look their handler up at each call.
class ChannelRegistry {
 public:
  // Replaces any handler the channel had.
  void setHandler(const QString& channel, MethodHandler handler);
  void removeHandler(const QString& channel);
  std::optional<MethodHandler> handler(const QString& channel) const;

 private:
  QHash<QString, MethodHandler> m_handlers;
};

}  // namespace qv::platform::channels
