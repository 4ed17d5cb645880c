/*
 * Builds a timestamped LogEntry for a logging call and sends it to the listeners of one stream.
 * The level methods differ in how they treat an exception; all of them end in add.
 */
#include "core/log/app_logger.h"

#include "core/log/error_kind.h"

namespace qv::core {

// The console stores these names and compares them when loading, so a changed name would make
// older error or warning lines load as info.
QString logLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::info: return QStringLiteral("info");
    case LogLevel::error: return QStringLiteral("error");
    case LogLevel::warning: return QStringLiteral("warning");
  }
  return QStringLiteral("info");
}

AppLogger::AppLogger() = default;

AppLogger& AppLogger::instance() {
  static AppLogger logger;
  return logger;
}

platform::async::Stream<LogEntry> AppLogger::entries() const { return m_controller.stream(); }

void AppLogger::logInfo(const QString& message) {
  add(LogEntry{message, DateTime::now(), LogLevel::info, nullptr, {}, {}});
}

void AppLogger::logWarning(const QString& message, std::exception_ptr error, const QString& stackTrace) {
  LogEntry entry{message, DateTime::now(), LogLevel::warning, nullptr, {}, stackTrace};
  if (error && isProgrammingError(error)) {
    entry.error = error;
    entry.errorText = describeError(error);
  } else if (error) {
    // The entry's error stays null here, so hasError() is false and the text lives in the message
    // alone.
    entry.message = message + QStringLiteral(": ") + describeError(error);
  }
  add(std::move(entry));
}

void AppLogger::logError(const QString& message, std::exception_ptr error, const QString& stackTrace) {
  // A null error gives an empty errorText, which readers take as none.
  add(LogEntry{message, DateTime::now(), LogLevel::error, error, describeError(error), stackTrace});
}

void AppLogger::add(LogEntry entry) { m_controller.add(entry); }

}  // namespace qv::core
