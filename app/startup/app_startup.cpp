/*
 * Takes the app from a set of options to a filled main window. hostStartupOptions supplies the
 * options for a real machine, and startApp works through them in a fixed order. Work that must
 * succeed goes through step, which turns any exception into a StartupError, while the device
 * lookups go through absentOnFailure and may come back empty. The composition is built last, from
 * the values gathered on the way, and the caller owns it.
 */
#include "app/startup/app_startup.h"

#include <QDebug>
#include <QMainWindow>

#include "app/composition/app_composition.h"
#include "app/composition/feature_lists.h"
#include "app/root/root_listeners.h"
#include "app/startup/startup_error.h"
#include "config/build_settings.h"
#include "core/backend/backend_app.h"
#include "core/services/service_providers.h"
#include "core/ui/avatars/avatar_photo_cache.h"
#include "features/accounts/state/account_providers.h"
#include "platform/appcheck/app_check.h"
#include "platform/device/app_directories.h"
#include "platform/device/preferences_store.h"
#include "platform/messaging/messaging_client.h"

namespace qv::app {
namespace {

// Rethrowing is the way to get at the type behind an exception_ptr; whatever is not a
// std::exception carries no text to show.
QString reasonOf(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& failure) {
    return QString::fromUtf8(failure.what());
  } catch (...) {
    return QStringLiteral("unknown error");
  }
}

// Runs one step; its failure ends start-up with the step's name and reason.
template <class F>
auto step(const char* name, F run) -> decltype(run()) {
  // The return also compiles when run() gives void, so steps with and without a result share this
  // template. Only the text of the original exception survives, not its type.
  try {
    return run();
  } catch (...) {
    throw StartupError(QString::fromLatin1(name), reasonOf(std::current_exception()));
  }
}

// A lookup that fails leaves its part absent; start-up goes on without it.
template <class F>
auto absentOnFailure(const F& lookup) -> std::optional<decltype(lookup())> {
  // An empty std::function throws when called, so a lookup that was never set counts as absent
  // too.
  try {
    return lookup();
  } catch (...) {
    return std::nullopt;
  }
}

}  // namespace

StartupOptions hostStartupOptions() {
  StartupOptions options;
  options.dataFolder = platform::device::dataFolder();
  options.openPreferences = &platform::device::PreferencesStore::openInDataFolder;
  options.printLine = [](const QString& line) { qDebug().noquote() << line; };
  return options;
}

QString bootLine(core::AppEnvironment environment) {
  // One arg() call with all three values fills the places in a single pass, so a percent sign
  // inside a value is not taken for a place.
  return QStringLiteral("Quorvale booting: environment=%1 (appFlavor=%2, WEB_APP_FLAVOR=%3, kIsWeb=false)")
      .arg(core::enumName(environment), QString::fromUtf8(build::kAppFlavor), QString::fromUtf8(build::kWebAppFlavor));
}

platform::async::Task<> firebaseMessagingBackgroundHandler(platform::messaging::PushMessage) { co_return; }

std::unique_ptr<AppComposition> startApp(QMainWindow& window, StartupOptions options) {
  const core::AppEnvironment environment = options.environment;
  // Printed before the first step, so the line is there even when start-up fails.
  if (options.printLine) options.printLine(bootLine(environment));

  std::unique_ptr<platform::device::PreferencesStore> preferences = step("preferences", [&] {
    return options.openPreferences ? options.openPreferences() : platform::device::PreferencesStore::inMemory();
  });

  core::DeviceInfo deviceInfo{.packageInfo = absentOnFailure(options.readPackageInfo),
                              .device = absentOnFailure(options.readDeviceDescription)};

  step("backend", [&] {
    // A backend that already exists keeps the options it was made with; the data folder and the
    // environment's server features are then not applied.
    if (!core::BackendApp::exists())
      core::BackendApp::initializeDefault(
          {.dataFolder = options.dataFolder, .serverFeatures = serverFeatures(environment)});
    // This needs the backend from the lines above, since the second argument is taken from it at
    // once. The lambda asks again on each call and gives an empty URL once the backend has been
    // shut down.
    core::ui::AvatarPhotoCache::instance().followFileOrigin(
        [] { return core::BackendApp::exists() ? core::BackendApp::defaultApp().fileStoreOrigin() : QUrl(); },
        core::BackendApp::defaultApp().fileStoreOriginChanges());
  });

  step("google sign-in",
       [&] { accounts::defaultAccountChooser()->initialize(QString::fromUtf8(build::kGoogleClientId)); });

  step("attestation", [&] {
    platform::async::Task<> activating =
        platform::appcheck::AppCheck::shared().activate(platform::appcheck::activationFor(core::enumName(environment)));
    // The wait keeps activation inside the step, ahead of the composition.
    platform::async::waitFor(std::move(activating));
  });

  core::sharedMessagingClient()->onBackgroundMessage(&firebaseMessagingBackgroundHandler);

  // The preferences and the device information are moved away here, so nothing below may use them.
  auto composition = std::make_unique<AppComposition>(
      StartupValues{environment, std::move(preferences), std::move(deviceInfo)}, nullptr);
  window.setWindowTitle(core::appTitle(environment));
  // QMainWindow takes ownership of its central widget. Whoever destroys the composition before the
  // window must first take the view back with takeCentralWidget().
  window.setCentralWidget(composition->rootView());
  routeLaunchMessage(composition->container(), composition->rootView());
  return composition;
}

}  // namespace qv::app
