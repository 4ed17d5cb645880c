#pragma once

#include <QString>

#include "core/services/app_environment.h"
#include "platform/async/task.h"
#include "platform/state/async_value.h"
#include "platform/state/providers.h"

namespace qv::platform::channels {
class ChannelRegistry;
}
namespace qv::platform::codepush {
class CodePushUpdater;
}

namespace qv::app {

// The update feed and the newest release's download, on the build's site host.
QString updateFeedUrl();
QString releaseDownloadUrl();

platform::channels::ChannelRegistry* sharedHostChannels();
platform::codepush::CodePushUpdater* sharedPatchUpdater();
// The host's channels, the updater channel among them.
extern const platform::state::Provider<platform::channels::ChannelRegistry*> hostChannelsProvider;
// The process's code-push updater.
extern const platform::state::Provider<platform::codepush::CodePushUpdater*> codePushUpdaterProvider;

// The silent desktop check: in prod only, the feed address and then the
// background check on the updater channel. A failure is only printed.
platform::async::Task<> runDesktopUpdateCheck(core::AppEnvironment environment,
                                              platform::channels::ChannelRegistry* channels);
// What the interactive check found, as the host's updater answered: the
// release found, or the failure's message.
struct DesktopCheckResult {
  enum class Kind { upToDate, updateFound, failed } kind = Kind::failed;
  QString detail;
};

// The interactive check, in every environment; the host's updater shows its
// own window and answers what it found. A failed call is printed and is a
// failed check.
platform::async::Task<DesktopCheckResult> checkForUpdatesNow(platform::channels::ChannelRegistry* channels);
// One code-push check: when the service is in this build and a newer patch
// exists, it is downloaded. A failure is only printed.
platform::async::Task<> runPatchCheck(platform::codepush::CodePushUpdater* updater);

// Runs the desktop check once, when first watched; true once it ran.
platform::async::Task<bool> updaterCheckOf(platform::state::Ref& ref);
extern const platform::state::FutureProvider<bool> updaterCheckProvider;

// A patch check at once and one after each return to the front, never two at
// a time: returns that come during a check wait their turn. Delivers nothing.
platform::async::Stream<platform::state::Empty> patchCheckOf(platform::state::Ref& ref);
extern const platform::state::StreamProvider<platform::state::Empty> patchCheckProvider;

}  // namespace qv::app
