/*
 * Runs the app's update checks: desktop checks as method calls on the host's updater channel, and
 * code-push checks that download a newer patch. The check functions catch standard exceptions and
 * print them, so a failed check does not break the provider or loop that started it.
 * updaterCheckProvider wraps one desktop check; patchCheckProvider drives a PatchLoop, which
 * checks once, then listens for returns to the front and works them off one by one. The loop's
 * state is shared between its coroutines, the lifecycle listener and the stream's cancellation.
 */
#include "app/update/background_updates.h"

#include <QDebug>
#include <memory>

#include "app/update/update_providers.h"
#include "config/build_settings.h"
#include "core/services/startup_providers.h"
#include "platform/channels/method_channel.h"
#include "platform/channels/updater_channel.h"
#include "platform/codepush/code_push_updater.h"
#include "platform/device/app_lifecycle.h"

namespace qv::app {
namespace {

namespace channels = platform::channels;
namespace async = platform::async;

void printFailure(const char* service, const std::exception& error) {
  qDebug().noquote() << QString::fromLatin1(service) + QStringLiteral(" update check failed: ") +
                            QString::fromUtf8(error.what());
}

// The registry is dereferenced here, so callers must not pass null.
channels::MethodChannel updaterChannel(channels::ChannelRegistry* registry) {
  return channels::MethodChannel(QString::fromLatin1(channels::kUpdaterChannelName), *registry);
}

// The patch checks of one watch of patchCheckProvider.
struct PatchLoop {
  // Not owned: the updater and the lifecycle must outlive the loop, including a check still in
  // flight after cancellation.
  platform::codepush::CodePushUpdater* updater = nullptr;
  platform::device::AppLifecycle* lifecycle = nullptr;
  async::Subscription resumes;
  // Returns not yet served by a check; a count rather than a flag, so two returns during one check
  // lead to two more checks.
  int waiting = 0;
  bool running = false;
  bool cancelled = false;
};

// Works off the waiting returns in sequence. With waiting at 2 it runs two checks, and a return
// that arrives during either raises the count again and is picked up by the same loop.
async::Task<> runQueuedChecks(std::shared_ptr<PatchLoop> loop) {
  loop->running = true;
  while (loop->waiting > 0 && !loop->cancelled) {
    // Taken off before the await, so the count holds just the returns still to be served while the
    // check is suspended.
    --loop->waiting;
    co_await runPatchCheck(loop->updater);
  }
  // Reached after a failed check too, because runPatchCheck catches the exception itself; a flag
  // left at true would keep onResumed from ever starting the queue again.
  loop->running = false;
}

void onResumed(const std::shared_ptr<PatchLoop>& loop) {
  ++loop->waiting;
  // While a queue is running it sees the raised count by itself; a second one would check in
  // parallel.
  if (!loop->running) async::spawn(runQueuedChecks(loop), QStringLiteral("patch check"));
}

async::Task<> startPatchLoop(std::shared_ptr<PatchLoop> loop) {
  loop->running = true;
  co_await runPatchCheck(loop->updater);
  loop->running = false;
  // The watch can end during the first check. Its cancellation has then already run, so a
  // subscription made now would have nobody to cancel it.
  if (loop->cancelled) co_return;
  // The loop owns the subscription, so a callback that owned the loop would close a cycle and keep
  // both alive.
  std::weak_ptr<PatchLoop> weak = loop;
  loop->resumes = loop->lifecycle->states().listen([weak](const platform::device::LifecycleState& state) {
    const std::shared_ptr<PatchLoop> alive = weak.lock();
    if (alive && !alive->cancelled && state == platform::device::LifecycleState::resumed) onResumed(alive);
  });
}

// The host's answer; one that does not say what the check found is a failed check.
DesktopCheckResult desktopCheckResultOf(const channels::Value& answer) {
  const channels::Value::Map* map = answer.asMap();
  // Gives an empty text when the answer is no map, the key is missing or its value is not a text,
  // so such answers fall through to the last return.
  const auto text = [map](const char* key) -> QString {
    if (!map) return {};
    const auto found = map->find(QString::fromLatin1(key));
    const QString* value = found == map->end() ? nullptr : found->second.asString();
    return value ? *value : QString();
  };
  const QString result = text(channels::kCheckResultKey);
  const QString detail = text(channels::kCheckDetailKey);
  if (result == QLatin1String(channels::kUpToDateResult)) return {DesktopCheckResult::Kind::upToDate, detail};
  if (result == QLatin1String(channels::kUpdateFoundResult)) return {DesktopCheckResult::Kind::updateFound, detail};
  if (result == QLatin1String(channels::kCheckFailedResult)) return {DesktopCheckResult::Kind::failed, detail};
  // An unknown result counts as failed, and any detail sent with it is replaced by this message.
  return {DesktopCheckResult::Kind::failed, QStringLiteral("The updater did not say what it found.")};
}

}  // namespace

QString updateFeedUrl() { return QStringLiteral("https://%1/appcast.xml").arg(QString::fromUtf8(build::kSiteHost)); }

QString releaseDownloadUrl() {
  return QStringLiteral("https://%1/downloads/Quorvale.dmg").arg(QString::fromUtf8(build::kSiteHost));
}

channels::ChannelRegistry* sharedHostChannels() { return &channels::hostChannelRegistry(); }

platform::codepush::CodePushUpdater* sharedPatchUpdater() { return &platform::codepush::sharedCodePushUpdater(); }

async::Task<> runDesktopUpdateCheck(core::AppEnvironment environment, channels::ChannelRegistry* registry) {
  if (environment != core::AppEnvironment::prod) co_return;
  const channels::MethodChannel channel = updaterChannel(registry);
  try {
    const QString setFeed = QString::fromLatin1(channels::kSetFeedUrlMethod);
    const channels::Value feed(updateFeedUrl());
    // Awaited before the check, so the host has the feed address first; if it refuses, the
    // exception skips the background check.
    co_await channel.invokeMethod(setFeed, feed);
    const QString checkInBackground = QString::fromLatin1(channels::kCheckInBackgroundMethod);
    co_await channel.invokeMethod(checkInBackground);
  } catch (const std::exception& error) {
    printFailure("Software updater", error);
  }
}

async::Task<DesktopCheckResult> checkForUpdatesNow(channels::ChannelRegistry* registry) {
  const channels::MethodChannel channel = updaterChannel(registry);
  try {
    const QString check = QString::fromLatin1(channels::kCheckForUpdatesMethod);
    async::Task<channels::Value> asking = channel.invokeMethod(check);
    const channels::Value answer = co_await asking;
    co_return desktopCheckResultOf(answer);
  } catch (const std::exception& error) {
    printFailure("Software updater", error);
    co_return DesktopCheckResult{DesktopCheckResult::Kind::failed, QString::fromUtf8(error.what())};
  }
}

async::Task<> runPatchCheck(platform::codepush::CodePushUpdater* updater) {
  try {
    // Without the service in this build the updater is not asked for its status at all.
    if (!updater->isAvailable()) co_return;
    const platform::codepush::UpdateStatus status = co_await updater->checkStatus();
    if (status == platform::codepush::UpdateStatus::outdated) co_await updater->downloadUpdate();
  } catch (const std::exception& error) {
    printFailure("Code push", error);
  }
}

// True means that the check ran, not that it succeeded: failures are printed and swallowed, and
// outside prod nothing is asked.
async::Task<bool> updaterCheckOf(platform::state::Ref& ref) {
  const core::AppEnvironment environment = ref.watch(core::environmentProvider);
  channels::ChannelRegistry* registry = ref.watch(hostChannelsProvider);
  // The values are parameters, not captures: parameters are copied into the coroutine's frame,
  // while captures would die with the temporary lambda at the end of this statement. The ref is
  // used only before the coroutine starts.
  return [](core::AppEnvironment environment, channels::ChannelRegistry* registry) -> async::Task<bool> {
    co_await runDesktopUpdateCheck(environment, registry);
    co_return true;
  }(environment, registry);
}

async::Stream<platform::state::Empty> patchCheckOf(platform::state::Ref& ref) {
  platform::codepush::CodePushUpdater* updater = ref.watch(codePushUpdaterProvider);
  platform::device::AppLifecycle* lifecycle = ref.watch(appLifecycleProvider);
  return async::Stream<platform::state::Empty>([updater, lifecycle](async::Sink<platform::state::Empty>) {
    auto loop = std::make_shared<PatchLoop>();
    loop->updater = updater;
    loop->lifecycle = lifecycle;
    async::spawn(startPatchLoop(loop), QStringLiteral("patch check"));
    // Between checks this closure is what keeps the loop alive, since the lifecycle listener holds
    // it weakly. Cancelling does not abort a check in flight; it keeps the queue from starting
    // another.
    return async::Subscription([loop] {
      loop->cancelled = true;
      loop->resumes.cancel();
    });
  });
}

const platform::state::Provider<platform::channels::ChannelRegistry*> hostChannelsProvider(
    "hostChannelsProvider", [](platform::state::Ref&) { return sharedHostChannels(); });
const platform::state::Provider<platform::codepush::CodePushUpdater*> codePushUpdaterProvider(
    "codePushUpdaterProvider", [](platform::state::Ref&) { return sharedPatchUpdater(); });
const platform::state::FutureProvider<bool> updaterCheckProvider("updaterCheckProvider", updaterCheckOf);
const platform::state::StreamProvider<platform::state::Empty> patchCheckProvider("patchCheckProvider", patchCheckOf);

}  // namespace qv::app
