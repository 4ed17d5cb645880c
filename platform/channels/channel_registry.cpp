/*
 * Maps channel names to handlers and hands out copies, so a handler already fetched outlasts its
 * replacement or removal.
 */
#include "platform/channels/channel_registry.h"

namespace qv::platform::channels {

void ChannelRegistry::setHandler(const QString& channel, MethodHandler handler) {
  m_handlers.insert(channel, std::move(handler));
}

void ChannelRegistry::removeHandler(const QString& channel) { m_handlers.remove(channel); }

std::optional<MethodHandler> ChannelRegistry::handler(const QString& channel) const {
  auto found = m_handlers.constFind(channel);
  // An empty std::function counts as no handler; calling it would throw std::bad_function_call.
  if (found == m_handlers.constEnd() || !*found) return std::nullopt;
  return *found;
}

}  // namespace qv::platform::channels
