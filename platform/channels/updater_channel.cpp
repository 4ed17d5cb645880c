/*
 * Holds the one process-wide registry, built on the first call and shared afterwards.
 */
#include "platform/channels/updater_channel.h"

#include "platform/channels/channel_registry.h"

namespace qv::platform::channels {

ChannelRegistry& hostChannelRegistry() {
  static ChannelRegistry registry;
  return registry;
}

}  // namespace qv::platform::channels
