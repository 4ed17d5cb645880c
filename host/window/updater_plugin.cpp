/*
 * Answers the updater channel's calls by driving one updater controller. registerWith() installs
 * the handler, and handle() matches the method name, makes the controller if there is none yet and
 * turns the check's outcome into a channel value. The plug-in is also the controller's delegate,
 * so the address stored by a set-feed call is what the updater reads through feedUrlString().
 */
#include "host/window/updater_plugin.h"

#include <qcorosignal.h>

#include <QPointer>

#include "config/build_settings.h"
#include "host/window/plugin_registry.h"
#include "host/window/updater_options.h"
#include "platform/channels/channel_error.h"
#include "platform/channels/channel_registry.h"
#include "platform/channels/updater_channel.h"

namespace qv::host {

namespace channels = platform::channels;

namespace {

// Builds the map the app reads: a result, plus a detail that is the new version's text or the
// failure's. No outcome at all is reported as a failed check.
channels::Value outcomeValue(const std::optional<platform::updater::UpdateCheckOutcome>& outcome) {
  using Kind = platform::updater::UpdateCheckOutcome::Kind;
  if (!outcome) {
    return channels::Value::Map{{channels::kCheckResultKey, channels::kCheckFailedResult},
                                {channels::kCheckDetailKey, "No update check ran."}};
  }
  switch (outcome->kind) {
    case Kind::upToDate: return channels::Value::Map{{channels::kCheckResultKey, channels::kUpToDateResult}};
    case Kind::updateFound:
      return channels::Value::Map{{channels::kCheckResultKey, channels::kUpdateFoundResult},
                                  {channels::kCheckDetailKey, outcome->update->versionText}};
    case Kind::failed:
      return channels::Value::Map{{channels::kCheckResultKey, channels::kCheckFailedResult},
                                  {channels::kCheckDetailKey, outcome->failure}};
  }
  return {};
}

}  // namespace

UpdaterPlugin::UpdaterPlugin(ControllerFactory makeController) : m_makeController(std::move(makeController)) {}

UpdaterPlugin::~UpdaterPlugin() = default;

void UpdaterPlugin::registerWith(const PluginRegistrar& registrar, ControllerFactory makeController) {
  // The handler and the registrar's kept list share ownership, so the plug-in lives as long as
  // either holds it.
  auto plugin = std::make_shared<UpdaterPlugin>(std::move(makeController));
  registrar.messenger().setHandler(QString::fromLatin1(channels::kUpdaterChannelName),
                                   [plugin](channels::MethodCall call) { return plugin->handle(std::move(call)); });
  registrar.keep(plugin);
}

std::unique_ptr<platform::updater::StandardUpdaterController> UpdaterPlugin::standardController(
    platform::updater::UpdaterDelegate* delegate) {
  platform::updater::UpdaterOptions options = updaterOptionsFor(
      QString::fromUtf8(build::kEnvironment), QString::fromUtf8(build::kVersion), QString::fromUtf8(build::kSiteHost));
  return std::make_unique<platform::updater::StandardUpdaterController>(true, delegate, std::move(options));
}

platform::updater::StandardUpdaterController& UpdaterPlugin::ensureController() {
  // The factory runs once and gets this plug-in as delegate; later calls reuse the controller.
  if (!m_controller) m_controller = m_makeController(this);
  return *m_controller;
}

platform::async::Task<channels::Value> UpdaterPlugin::handle(channels::MethodCall call) {
  if (call.method == QLatin1String(channels::kSetFeedUrlMethod)) {
    const QString* url = call.arguments.asString();
    // Thrown before anything is stored, so a bad argument keeps the earlier address and makes no
    // controller.
    if (!url)
      throw channels::PlatformError(QString::fromLatin1(channels::kBadArgsCode),
                                    QString::fromLatin1(channels::kSetFeedUrlBadArgsMessage));
    m_feedUrl = *url;
    ensureController();
    co_return channels::Value();
  }
  if (call.method == QLatin1String(channels::kCheckForUpdatesMethod)) {
    platform::updater::StandardUpdaterController& controller = ensureController();
    // The updater may be destroyed while this coroutine is suspended. The guarded pointer then
    // turns null, and after the wait the code uses only it, not the controller reference.
    const QPointer<platform::updater::Updater> updater(&controller.updater());
    controller.checkForUpdates();
    // A check that has already ended sends no further signal, so waiting is right only while one
    // is running.
    if (updater->checking()) co_await qCoro(updater.data(), &platform::updater::Updater::checkFinished);
    if (!updater) co_return outcomeValue(std::nullopt);
    co_return outcomeValue(updater->lastOutcome());
  }
  if (call.method == QLatin1String(channels::kCheckInBackgroundMethod)) {
    // Starts the check and answers without waiting, so its outcome does not reach the caller.
    ensureController().updater().checkForUpdatesInBackground();
    co_return channels::Value();
  }
  throw channels::NotImplementedError(call);
}

}  // namespace qv::host
