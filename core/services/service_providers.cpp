/*
 * Exposes the process-wide analytics, crash, messaging and remote configuration clients as
 * providers. Each provider calls a small accessor that returns the address of a shared instance,
 * so code reading through the container can be given a different client by an override.
 */
#include "core/services/service_providers.h"

#include "platform/analytics/analytics.h"
#include "platform/crash/crash_reporter.h"
#include "platform/messaging/local_messaging.h"
#include "platform/remoteconfig/remote_config.h"

namespace qv::core {

platform::analytics::Analytics* sharedAnalyticsClient() { return &platform::analytics::Analytics::shared(); }

platform::crash::CrashReporter* sharedCrashReporter() { return &platform::crash::CrashReporter::shared(); }

// The one accessor that returns a base type: callers see MessagingClient while the instance is a
// LocalMessaging.
platform::messaging::MessagingClient* sharedMessagingClient() { return &platform::messaging::LocalMessaging::shared(); }

platform::remoteconfig::RemoteConfig* sharedRemoteConfig() { return &platform::remoteconfig::RemoteConfig::shared(); }

// The value is a raw pointer the provider does not own, so dropping the provider's state leaves
// the client alive.
const platform::state::Provider<platform::analytics::Analytics*> firebaseAnalyticsProvider(
    "firebaseAnalyticsProvider", [](platform::state::Ref&) { return sharedAnalyticsClient(); });
const platform::state::Provider<platform::crash::CrashReporter*> firebaseCrashlyticsProvider(
    "firebaseCrashlyticsProvider", [](platform::state::Ref&) { return sharedCrashReporter(); });
// pushPermissionProvider watches this one, so overriding it also changes where the permission is
// asked.
const platform::state::Provider<platform::messaging::MessagingClient*> firebaseMessagingProvider(
    "firebaseMessagingProvider", [](platform::state::Ref&) { return sharedMessagingClient(); });
const platform::state::Provider<platform::remoteconfig::RemoteConfig*> firebaseRemoteConfigProvider(
    "firebaseRemoteConfigProvider", [](platform::state::Ref&) { return sharedRemoteConfig(); });

}  // namespace qv::core
