/*
 * Hands out the process's single logger and, on the way, prepares the log console: switched on and
 * given its file first, then told about the logger.
 */
#include "core/services/logger_provider.h"

#include <QDir>

#include "core/log/log_console.h"
#include "platform/device/app_directories.h"

namespace qv::core {

AppLogger* createInAppLogger() {
  // The static's initialiser runs once per process, so later calls, say from a second container,
  // go straight to registering the logger.
  static const bool consoleReady = [] {
    LogConsole& console = LogConsole::instance();
    console.switchOn();
    try {
      console.setPersistenceFile(QDir(platform::device::dataFolder()).filePath(QStringLiteral("log-console.jsonl")));
    } catch (const std::exception&) {
      // Without a data folder the console still works, in memory only.
    }
    return true;
  }();
  Q_UNUSED(consoleReady);
  AppLogger& logger = AppLogger::instance();
  LogConsole::instance().registerLogger(logger);
  return &logger;
}

const platform::state::Provider<AppLogger*> inAppLoggerProvider(
    "inAppLoggerProvider", [](platform::state::Ref&) { return createInAppLogger(); },
    platform::state::Lifetime::keepAlive);

}  // namespace qv::core
