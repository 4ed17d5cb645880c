#pragma once

#include <QString>
#include <exception>

#include "core/log/log_entry.h"
#include "platform/async/stream.h"

namespace qv::core {

// The app's one logger: every logging call makes one entry and broadcasts it
// to the log console (and anyone else listening), in order.
class AppLogger {
 public:
  static AppLogger& instance();

  platform::async::Stream<LogEntry> entries() const;

  void logInfo(const QString& message);
  // A programming error is attached; any other error is folded into the
  // message as "message: error text". The stack trace is attached either way.
  void logWarning(const QString& message, std::exception_ptr error = nullptr, const QString& stackTrace = {});
  void logError(const QString& message, std::exception_ptr error, const QString& stackTrace = {});

 private:
  AppLogger();
  void add(LogEntry entry);

  platform::async::StreamController<LogEntry> m_controller;
};

}  // namespace qv::core
