#pragma once

#include <QMap>
#include <QString>
#include <memory>

#include "platform/async/task.h"
#include "platform/crash/crash_sink.h"

namespace qv::platform::crash {

// The crash reporter: custom keys that ride along on every later report of
// the run, and error reports recorded to a sink.
class CrashReporter {
 public:
  explicit CrashReporter(std::shared_ptr<CrashSink> sink);

  // The process's reporter, writing to crash-reports.jsonl in the data
  // folder; created on first use.
  static CrashReporter& shared();

  // Kept for the rest of the run; setting a key again replaces its value.
  void setCustomKey(const QString& key, const QString& value);
  const QMap<QString, QString>& customKeys() const { return m_customKeys; }

  // Records a report; an empty stack trace is recorded as empty. Fails with
  // the sink's error (device::DeviceError for the file).
  async::Task<> recordError(QString error, QString stackTrace, QString reason, bool fatal = false);

 private:
  std::shared_ptr<CrashSink> m_sink;
  QMap<QString, QString> m_customKeys;
};

}  // namespace qv::platform::crash
