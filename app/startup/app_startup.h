#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "core/services/app_environment.h"
#include "platform/async/task.h"
#include "platform/device/device_description.h"
#include "platform/device/package_info.h"
#include "platform/messaging/push_message.h"

class QMainWindow;

namespace qv::platform::device {
class PreferencesStore;
}

namespace qv::app {

class AppComposition;

// What start-up uses from the machine; the defaults are the real ones.
struct StartupOptions {
  core::AppEnvironment environment = core::buildEnvironment();
  // The backend's data; empty keeps it in memory.
  QString dataFolder;
  std::function<std::unique_ptr<platform::device::PreferencesStore>()> openPreferences;
  std::function<platform::device::PackageInfo()> readPackageInfo = platform::device::readPackageInfo;
  std::function<platform::device::DeviceDescription()> readDeviceDescription = platform::device::readDeviceDescription;
  // The debug console.
  std::function<void(const QString&)> printLine;
};

// The host's start-up: the data folder, the store in it, the debug console.
StartupOptions hostStartupOptions();

// "Quorvale booting: environment=dev (appFlavor=..., WEB_APP_FLAVOR=..., kIsWeb=false)".
QString bootLine(core::AppEnvironment environment);

// The push handler for messages that arrive while the app is not running:
// it completes at once and runs no app code.
platform::async::Task<> firebaseMessagingBackgroundHandler(platform::messaging::PushMessage message);

// Brings up every service the first screen needs, in order (boot line,
// preferences, device information, the backend app unless one exists, app
// attestation, the push background handler), then builds the container and
// the views into the window. A failed step throws StartupError before any
// view exists.
std::unique_ptr<AppComposition> startApp(QMainWindow& window, StartupOptions options);

}  // namespace qv::app
