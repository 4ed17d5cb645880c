#include "platform/channels/method_channel.h"

#include <exception>

#include "platform/channels/channel_error.h"
#include "platform/channels/channel_registry.h"

namespace qv::platform::channels {

MethodChannel::MethodChannel(QString name, ChannelRegistry& registry)
    : m_name(std::move(name)), m_registry(&registry) {}

async::Task<Value> MethodChannel::invokeMethod(QString method, Value arguments) const {
  // Copies, so that neither this channel nor a handler replaced meanwhile has
  // to outlive the call.
  const QString channel = m_name;
  const auto handler = m_registry->handler(channel);
  if (!handler) throw MissingPluginError(channel, method);
  try {
    // Named, not temporaries inside the co_await: GCC 12 destroys those twice
    // when the awaited task fails.
    MethodCall call{channel, method, std::move(arguments)};
    async::Task<Value> answer = (*handler)(std::move(call));
    Value result = co_await answer;
    co_return result;
  } catch (const ChannelError&) {
    throw;
  } catch (const std::exception& error) {
    // A handler's own failure still reaches the caller as an error answer.
    throw PlatformError(QStringLiteral("handler_failed"), QString::fromUtf8(error.what()));
  }
}

}  // namespace qv::platform::channels
