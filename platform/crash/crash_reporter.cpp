/*
 * Builds a crash report from the caller's texts and the keys set so far, then hands it to the sink
 * before the task ends.
 */
#include "platform/crash/crash_reporter.h"

#include <QDir>

#include "platform/device/app_directories.h"

namespace qv::platform::crash {

CrashReporter::CrashReporter(std::shared_ptr<CrashSink> sink) : m_sink(std::move(sink)) {}

CrashReporter& CrashReporter::shared() {
  // If the data folder can't be made, this throws and the next call tries again.
  static CrashReporter reporter(
      std::make_shared<FileCrashSink>(QDir(device::dataFolder()).filePath("crash-reports.jsonl")));
  return reporter;
}

void CrashReporter::setCustomKey(const QString& key, const QString& value) { m_customKeys.insert(key, value); }

async::Task<> CrashReporter::recordError(QString error, QString stackTrace, QString reason, bool fatal) {
  // Takes the keys as they are now; one set later leaves this report unchanged.
  CrashRecord record{
      QDateTime::currentDateTime(), std::move(error), std::move(stackTrace), std::move(reason), fatal, m_customKeys};
  m_sink->write(record);
  co_return;
}

}  // namespace qv::platform::crash
