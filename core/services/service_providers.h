#pragma once

#include "platform/state/providers.h"

namespace qv::platform::analytics {
class Analytics;
}
namespace qv::platform::crash {
class CrashReporter;
}
namespace qv::platform::messaging {
class MessagingClient;
}
namespace qv::platform::remoteconfig {
class RemoteConfig;
}

// The backend clients' service instances as providers. Each client keeps
// one instance per process, so a provider re-created after nothing watched
// it yields the same instance.
namespace qv::core {

platform::analytics::Analytics* sharedAnalyticsClient();
platform::crash::CrashReporter* sharedCrashReporter();
platform::messaging::MessagingClient* sharedMessagingClient();
platform::remoteconfig::RemoteConfig* sharedRemoteConfig();

extern const platform::state::Provider<platform::analytics::Analytics*> firebaseAnalyticsProvider;
extern const platform::state::Provider<platform::crash::CrashReporter*> firebaseCrashlyticsProvider;
extern const platform::state::Provider<platform::messaging::MessagingClient*> firebaseMessagingProvider;
extern const platform::state::Provider<platform::remoteconfig::RemoteConfig*> firebaseRemoteConfigProvider;

}  // namespace qv::core
