#pragma once

#include <QString>
#include <exception>

#include "core/time/date_time.h"

namespace qv::core {

// Declared in this order; stored and shown by name.
enum class LogLevel { info, error, warning };

QString logLevelName(LogLevel level);

// One diagnostic record; immutable once made.
struct LogEntry {
  QString message;
  DateTime time;
  LogLevel level = LogLevel::info;
  std::exception_ptr error;  // null when none is attached
  QString errorText;         // the attached error's text
  QString stackTrace;        // empty when none

  bool hasError() const { return error != nullptr; }
};

}  // namespace qv::core
